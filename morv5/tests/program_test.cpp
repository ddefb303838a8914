// The program as the player starts it: headless options, exit status, the stop message.
#include "harness.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace morv5 {
namespace {

struct Outcome {
    int status = -1;
    std::string errors;
};

Outcome RunProgramIn(const test::TempFolder& folder, const std::string& keys) {
    std::ofstream(folder.path / "keys.txt") << keys;
    const std::string command = "cd '" + folder.path.string() +
                                "' && timeout -s KILL 120 '" MORV5_EXE
                                "' --headless --keys keys.txt --sound-log sound.log 2>errors.txt";
    const int raw = std::system(command.c_str());
    Outcome out;
    if (WIFEXITED(raw)) out.status = WEXITSTATUS(raw);
    out.errors = test::ReadBytes(folder.path / "errors.txt");
    return out;
}

TEST(Program, AbortedGameEndsWithStatusZero) {
    test::TempFolder folder("program");
    const Outcome out = RunProgramIn(folder, "<Enter><Enter>-1<Enter>E<Enter>");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.errors, "");
    EXPECT_EQ(test::ReadBytes(folder.path / "MORV5.DAT").size(), 28u + 80u + 80u);
}

TEST(Program, AFileThatCannotBeWrittenStopsWithTheSystemErrorNumber) {
    test::TempFolder folder("blocked");
    std::filesystem::create_directory(folder.path / "MORV5.DAT");
    const Outcome out = RunProgramIn(folder, "<Enter><Enter>");
    EXPECT_EQ(out.status, 21); // EISDIR: a folder stands in the file's place
    EXPECT_EQ(out.errors.rfind("Runtime error 21\nMORV5.DAT cannot be written", 0), 0u)
        << out.errors;
}

} // namespace
} // namespace morv5
