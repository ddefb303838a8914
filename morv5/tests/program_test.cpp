// The program as the player starts it: headless options, exit status, the stop message.
#include "harness.h"
#include "tests/support/support.h"

#include <fstream>
#include <gtest/gtest.h>

namespace morv5 {
namespace {

struct Outcome {
    int status = -1;
    std::string errors;
};

// Runs the real program with the scratch folder as its place of work, so the plain file names in
// the arguments and MORV5.DAT are found there.
Outcome RunProgramIn(const testsupport::ScratchFolder& folder, const std::string& keys) {
    // The unnamed stream is closed at the end of this statement, so the keys are on disk before
    // the program starts.
    std::ofstream(folder.path() / "keys.txt") << keys;
    Outcome out;
    out.status = testsupport::RunAndWait(
        {{MORV5_EXE, "--headless", "--keys", "keys.txt", "--sound-log", "sound.log"},
         folder.path(),
         folder.path() / "errors.txt"});
    out.errors = testsupport::FileBytes(folder.path() / "errors.txt");
    return out;
}

TEST(Program, AbortedGameEndsWithStatusZero) {
    testsupport::ScratchFolder folder("morv5_program");
    // Two Enters pass the start prompts, -1 ends the game at its first question and E leaves the
    // menu, so one year line is written.
    const Outcome out = RunProgramIn(folder, "<Enter><Enter>-1<Enter>E<Enter>");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.errors, "");
    EXPECT_EQ(testsupport::FileBytes(folder.path() / "MORV5.DAT").size(), 28u + 80u + 80u);
}

TEST(Program, AFileThatCannotBeWrittenStopsWithTheSystemErrorNumber) {
    testsupport::ScratchFolder folder("morv5_blocked");
    std::filesystem::create_directory(folder.path() / "MORV5.DAT");
    const Outcome out = RunProgramIn(folder, "<Enter><Enter>");
    EXPECT_EQ(out.status, 21); // EISDIR: a folder stands in the file's place
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins.
    EXPECT_EQ(out.errors.rfind("Runtime error 21\nMORV5.DAT cannot be written", 0), 0u)
        << out.errors;
}

} // namespace
} // namespace morv5
