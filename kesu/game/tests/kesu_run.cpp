#include "kesu_run.h"

#include "platform/png.h"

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

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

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
    std::string command = "cd " + Quoted(path_.string()) + " && timeout -s KILL 120 " + Quoted(KESU_PROGRAM) +
                          " --headless --keys " + Quoted((work / "keys.txt").string()) +
                          " --screens " + Quoted((work / "screens").string()) + " --sound-log " +
                          Quoted((work / "sound.txt").string());
    bool clockGiven = std::any_of(options.begin(), options.end(),
                                  [](const std::string& o) { return o == "--clock"; });
    if (!clockGiven) command += " --clock 08:00:00.00";
    for (const std::string& option : options)
        command += " " + Quoted(option);
    command += " 2>" + Quoted((work / "errors.txt").string()) + " </dev/null >/dev/null";
    int raw = std::system(command.c_str());
    Play play;
    play.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    play.errors = ReadWhole(work / "errors.txt");
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(work / "screens")) {
        if (entry.path().extension() == ".txt") shots.push_back(entry.path());
    }
    std::sort(shots.begin(), shots.end());
    for (const fs::path& shot : shots) {
        play.screens.push_back(ReadWhole(shot));
        fs::path picture = fs::path(shot).replace_extension(".png");
        play.pictures.push_back(fs::exists(picture) ? platform::readScreenPng(picture.string())
                                                    : std::nullopt);
    }
    std::istringstream sound(ReadWhole(work / "sound.txt"));
    for (std::string line; std::getline(sound, line);)
        play.bells.push_back(line);
    fs::remove_all(work);
    return play;
}

int GameFolder::runPlain(const std::vector<std::string>& arguments, std::string& out) const {
    fs::path output = path_.parent_path() / (path_.filename().string() + "_out.txt");
    std::string command = "cd " + Quoted(path_.string()) + " && timeout -s KILL 120 " + Quoted(KESU_PROGRAM);
    for (const std::string& argument : arguments)
        command += " " + Quoted(argument);
    command += " >" + Quoted(output.string()) + " 2>&1 </dev/null";
    int raw = std::system(command.c_str());
    out = ReadWhole(output);
    fs::remove(output);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string GameFolder::read(const std::string& name) const {
    return ReadWhole(path_ / name);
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
