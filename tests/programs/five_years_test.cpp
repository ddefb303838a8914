// One game played through kesu's menus headless: every decision entered in the
// planning dialogues, five years run, saved and left. Its protocol and saved
// game must be those of kesu-sim running the same decisions.
#include "kesu/files/data_files.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::FileBytes;

const std::string kData = testsupport::Fixture("planning").string();

// Runs a program in `dir`; its output goes to run.out and run.err there.
int RunIn(const fs::path& dir, std::vector<std::string> args) {
    return testsupport::RunAndWait({std::move(args), dir, dir / "run.err", dir / "run.out"});
}

// A folder of the test's, kept for a look when something failed.
struct FiveYearsFolder : testsupport::ScratchFolder {
    explicit FiveYearsFolder(const std::string& name)
        : ScratchFolder("kesu_planning_" + name, ::testing::Test::HasFailure) {}
};

int Simulate(const fs::path& dir, const std::string& plan, bool header = true) {
    std::vector<std::string> args = {KESU_SIM_PROGRAM,
                                     "--dat",
                                     kData + "/KESU.DAT",
                                     "--clock",
                                     "08:00:02.00",
                                     "--plan",
                                     plan,
                                     "--years",
                                     "5",
                                     "--name",
                                     "PLAN",
                                     "--out",
                                     "."};
    if (header) args.insert(args.end(), {"--header", kData + "/header.txt"});
    return RunIn(dir, std::move(args));
}

TEST(FiveYearGame, DialoguesGiveTheFilesOfTheBatchRunner) {
    const FiveYearsFolder game("game");
    for (const char* file : kesu::kDataFiles)
        fs::copy_file(kData + "/" + file, game / file);
    ASSERT_EQ(RunIn(game.path(), {KESU_PROGRAM, "--headless", "--clock", "08:00:00.00", "--keys",
                                  kData + "/five_years.keys", "--sound-log", "sound.log"}),
              0)
        << FileBytes(game / "run.err");
    // No entry was refused on the way.
    EXPECT_EQ(FileBytes(game / "sound.log"), "");

    const FiveYearsFolder sim("sim");
    ASSERT_EQ(Simulate(sim.path(), kData + "/five_years.json"), 0) << FileBytes(sim / "run.err");
    const std::string protocol = FileBytes(game / "PLAN.pkl");
    const std::string saved = FileBytes(game / "PLAN.spl");
    EXPECT_EQ(protocol, FileBytes(sim / "PLAN.pkl"));
    EXPECT_EQ(saved, FileBytes(sim / "PLAN.spl"));
    // 10 header lines and the lines of the first year and of five more.
    std::size_t lines = 0;
    for (char c : protocol)
        lines += c == '\n';
    EXPECT_EQ(lines, 16u);

    // Without --header the batch runner takes the header from the KESU.TXT
    // beside the scenario, as the game did.
    const FiveYearsFolder own("own");
    ASSERT_EQ(Simulate(own.path(), kData + "/five_years.json", false), 0)
        << FileBytes(own / "run.err");
    EXPECT_EQ(protocol, FileBytes(own / "PLAN.pkl"));

    // The decisions changed the game: without them the batch runner differs.
    const FiveYearsFolder idle("idle");
    std::ofstream(idle / "plan.json") << "[{}, {}, {}, {}, {}]";
    ASSERT_EQ(Simulate(idle.path(), (idle / "plan.json").string()), 0)
        << FileBytes(idle / "run.err");
    EXPECT_NE(saved, FileBytes(idle / "PLAN.spl"));
}

} // namespace
