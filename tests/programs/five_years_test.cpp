// One game played through kesu's menus headless: every decision entered in the
// planning dialogues, five years run, saved and left. Its protocol and saved
// game must be those of kesu-sim running the same decisions.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kData = KESU_PLANNING_TEST_DATA;
const std::string kKesu = KESU_PROGRAM;
const std::string kSim = KESU_SIM_PROGRAM;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int RunIn(const fs::path& dir, const std::string& command) {
    const std::string line = "cd '" + dir.string() + "' && timeout -s KILL 120 " + command + " >run.out 2>run.err";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path FreshDirectory(const std::string& name) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("kesu_planning_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

int Simulate(const fs::path& dir, const std::string& plan, bool header = true) {
    return RunIn(dir, kSim + " --dat '" + kData +
                          "/KESU.DAT' --clock 08:00:02.00" + " --plan '" + plan +
                          "' --years 5 --name PLAN --out ." +
                          (header ? " --header '" + kData + "/header.txt'" : ""));
}

TEST(FiveYearGame, DialoguesGiveTheFilesOfTheBatchRunner) {
    const fs::path game = FreshDirectory("game");
    for (const char* file : {"KESU.MNU", "KESU.TXT", "KESU.SPR", "KESU.DAT"})
        fs::copy_file(kData + "/" + file, game / file);
    ASSERT_EQ(RunIn(game, kKesu + " --headless --clock 08:00:00.00 --keys '" + kData +
                              "/five_years.keys' --sound-log sound.log"),
              0)
        << ReadFile(game / "run.err");
    // No entry was refused on the way.
    EXPECT_EQ(ReadFile(game / "sound.log"), "");

    const fs::path sim = FreshDirectory("sim");
    ASSERT_EQ(Simulate(sim, kData + "/five_years.json"), 0) << ReadFile(sim / "run.err");
    const std::string protocol = ReadFile(game / "PLAN.pkl");
    const std::string saved = ReadFile(game / "PLAN.spl");
    EXPECT_EQ(protocol, ReadFile(sim / "PLAN.pkl"));
    EXPECT_EQ(saved, ReadFile(sim / "PLAN.spl"));
    // 10 header lines and the lines of the first year and of five more.
    std::size_t lines = 0;
    for (char c : protocol)
        lines += c == '\n';
    EXPECT_EQ(lines, 16u);

    // Without --header the batch runner takes the header from the KESU.TXT
    // beside the scenario, as the game did.
    const fs::path own = FreshDirectory("own");
    ASSERT_EQ(Simulate(own, kData + "/five_years.json", false), 0) << ReadFile(own / "run.err");
    EXPECT_EQ(protocol, ReadFile(own / "PLAN.pkl"));

    // The decisions changed the game: without them the batch runner differs.
    const fs::path idle = FreshDirectory("idle");
    std::ofstream(idle / "plan.json") << "[{}, {}, {}, {}, {}]";
    ASSERT_EQ(Simulate(idle, (idle / "plan.json").string()), 0) << ReadFile(idle / "run.err");
    EXPECT_NE(saved, ReadFile(idle / "PLAN.spl"));

    // The folders stay for a look only when something failed.
    if (!::testing::Test::HasFailure())
        for (const fs::path& dir : {game, sim, own, idle})
            fs::remove_all(dir);
}

} // namespace
