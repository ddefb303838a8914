/*
 * Starts the real program as a separate process in the game folder and reads back what it wrote.
 * run() plays a key script headless and turns the screen files into a ProgramRun, while runPlain()
 * passes its arguments unchanged and keeps the output text. The remaining functions look at the
 * game folder or search the collected screens.
 */
#include "kesu_run.h"

#include "platform/png.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesu::test {

namespace fs = std::filesystem;

using testsupport::FileBytes;

ProgramRun GameFolder::run(const std::string& keys, const std::vector<std::string>& options) const {
    // The script, screens and logs go to a folder of their own, so that files() lists only what
    // the game and the test put in the game folder.
    const testsupport::ScratchFolder work("kesu_game_run");
    fs::create_directories(work / "screens");
    testsupport::WriteBytes(work / "keys.txt", keys);
    std::vector<std::string> args = {KESU_PROGRAM,  "--headless",
                                     "--keys",      (work / "keys.txt").string(),
                                     "--screens",   (work / "screens").string(),
                                     "--sound-log", (work / "sound.txt").string()};
    // A fixed time makes the random game repeatable unless the caller sets one; only an option
    // that is exactly "--clock" counts.
    bool clockGiven = std::any_of(options.begin(), options.end(),
                                  [](const std::string& o) { return o == "--clock"; });
    if (!clockGiven) args.insert(args.end(), {"--clock", "08:00:00.00"});
    args.insert(args.end(), options.begin(), options.end());
    const int status = testsupport::RunAndWait({args, path(), work / "errors.txt"});
    ProgramRun play;
    play.status = status;
    play.errors = FileBytes(work / "errors.txt");
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(work / "screens")) {
        if (entry.path().extension() == ".txt") shots.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives the order of writing as long as the file names
    // sort that way.
    std::sort(shots.begin(), shots.end());
    for (const fs::path& shot : shots) {
        play.screens.push_back(FileBytes(shot));
        fs::path picture = fs::path(shot).replace_extension(".png");
        // A missing picture still takes a place, so pictures[i] belongs to screens[i].
        play.pictures.push_back(fs::exists(picture) ? platform::readScreenPng(picture.string())
                                                    : std::nullopt);
    }
    play.bells = testsupport::TextLines(FileBytes(work / "sound.txt"));
    return play;
}

int GameFolder::runPlain(const std::vector<std::string>& arguments, std::string& out) const {
    const testsupport::ScratchFolder outputs("kesu_game_out");
    const fs::path output = outputs / "out.txt";
    std::vector<std::string> args = {KESU_PROGRAM};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // Error text and standard output share one file, so `out` holds both.
    const int status = testsupport::RunAndWait({args, path(), output, output});
    out = FileBytes(output);
    return status;
}

std::string GameFolder::read(const std::string& name) const {
    return FileBytes(path() / name);
}

void GameFolder::write(const std::string& name, const std::string& bytes) const {
    testsupport::WriteBytes(path() / name, bytes);
}

bool GameFolder::exists(const std::string& name) const {
    return fs::exists(path() / name);
}

std::vector<std::string> GameFolder::files() const {
    return testsupport::FileNames(path());
}

int FindScreen(const ProgramRun& play, const std::string& text, int from) {
    // A negative start counts as 0, so the -1 of an earlier search can be passed on and searches
    // from the first screen.
    for (int i = std::max(from, 0); i < static_cast<int>(play.screens.size()); ++i) {
        if (play.screens[i].find(text) != std::string::npos) return i;
    }
    return -1;
}

} // namespace kesu::test
