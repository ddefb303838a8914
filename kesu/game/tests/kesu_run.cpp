#include "kesu_run.h"

#include "platform/png.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace kesu::test {

namespace fs = std::filesystem;

namespace {

using testsupport::FileBytes;

} // namespace

GameFolder::GameFolder() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("kesu_game_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

GameFolder::~GameFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

Play GameFolder::run(const std::string& keys, const std::vector<std::string>& options) const {
    fs::path work = path_.parent_path() / (path_.filename().string() + "_run");
    fs::remove_all(work);
    fs::create_directories(work / "screens");
    std::ofstream(work / "keys.txt", std::ios::binary) << keys;
    std::vector<std::string> args = {KESU_PROGRAM,  "--headless",
                                     "--keys",      (work / "keys.txt").string(),
                                     "--screens",   (work / "screens").string(),
                                     "--sound-log", (work / "sound.txt").string()};
    bool clockGiven = std::any_of(options.begin(), options.end(),
                                  [](const std::string& o) { return o == "--clock"; });
    if (!clockGiven) args.insert(args.end(), {"--clock", "08:00:00.00"});
    args.insert(args.end(), options.begin(), options.end());
    const int status = testsupport::Run({args, path_, work / "errors.txt"});
    Play play;
    play.status = status;
    play.errors = FileBytes(work / "errors.txt");
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(work / "screens")) {
        if (entry.path().extension() == ".txt") shots.push_back(entry.path());
    }
    std::sort(shots.begin(), shots.end());
    for (const fs::path& shot : shots) {
        play.screens.push_back(FileBytes(shot));
        fs::path picture = fs::path(shot).replace_extension(".png");
        play.pictures.push_back(fs::exists(picture) ? platform::readScreenPng(picture.string())
                                                    : std::nullopt);
    }
    std::istringstream sound(FileBytes(work / "sound.txt"));
    for (std::string line; std::getline(sound, line);)
        play.bells.push_back(line);
    fs::remove_all(work);
    return play;
}

int GameFolder::runPlain(const std::vector<std::string>& arguments, std::string& out) const {
    fs::path output = path_.parent_path() / (path_.filename().string() + "_out.txt");
    std::vector<std::string> args = {KESU_PROGRAM};
    args.insert(args.end(), arguments.begin(), arguments.end());
    testsupport::Launch launch{args, path_, output};
    launch.output = output;
    const int status = testsupport::Run(launch);
    out = FileBytes(output);
    fs::remove(output);
    return status;
}

std::string GameFolder::read(const std::string& name) const {
    return FileBytes(path_ / name);
}

void GameFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
}

bool GameFolder::exists(const std::string& name) const {
    return fs::exists(path_ / name);
}

std::vector<std::string> GameFolder::files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Lines(const std::string& dosText) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < dosText.size()) {
        std::size_t end = dosText.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(dosText.substr(start));
            break;
        }
        lines.push_back(dosText.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

int FindScreen(const Play& play, const std::string& text, int from) {
    for (int i = std::max(from, 0); i < static_cast<int>(play.screens.size()); ++i) {
        if (play.screens[i].find(text) != std::string::npos) return i;
    }
    return -1;
}

} // namespace kesu::test
