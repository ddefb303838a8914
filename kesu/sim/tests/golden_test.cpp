// kesu-sim as teachers run it: the fixture scenario and a plan of 20 years
// give these protocol and saved-game files, byte for byte. The expected files
// were worked out independently of this program, in exact rational arithmetic
// with the extended and 6-byte roundings applied by hand at every step.
#include "kesu/files/saved_game_file.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kesu {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = testsupport::Fixture("golden").string();
const std::string kProgram = KESU_SIM_PROGRAM;

using testsupport::FileBytes;
using Arguments = std::vector<std::string>;

Arguments operator+(Arguments a, const Arguments& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Runs kesu-sim in `dir` with `arguments`; its output goes to dir/out.txt and
// dir/err.txt.
int runSim(const fs::path& dir, const Arguments& arguments) {
    return testsupport::RunAndWait(
        {Arguments{kProgram} + arguments, dir, dir / "err.txt", dir / "out.txt"});
}

Arguments goldenArguments(const fs::path& out, const std::string& plan = "plan20.json") {
    return {"--dat",    kFixtures + "/KESU.DAT",
            "--clock",  "08:15:30.25",
            "--plan",   kFixtures + "/" + plan,
            "--years",  "20",
            "--name",   "GOLDEN",
            "--out",    out.string(),
            "--header", kFixtures + "/header.txt"};
}

TEST(GoldenTest, TwentyYearsByteForByte) {
    const testsupport::ScratchFolder scratch("kesu_sim_golden");
    const fs::path& dir = scratch.path();
    ASSERT_EQ(runSim(dir, goldenArguments(dir)), 0) << FileBytes(dir / "err.txt");
    const std::string protocol = FileBytes(dir / "GOLDEN.pkl");
    EXPECT_EQ(protocol, FileBytes(kFixtures + "/GOLDEN.pkl"));
    EXPECT_EQ(FileBytes(dir / "GOLDEN.spl"), FileBytes(kFixtures + "/GOLDEN.spl"));
    // 10 header lines and the first year's line, then one line per year.
    EXPECT_EQ(std::count(protocol.begin(), protocol.end(), '\n'), 10 + 21);
    EXPECT_EQ(protocol.substr(0, 22), "KESU-SIM GOLDEN GAME\r\n");
    // The first year by hand. Diesel: 12000 (tractor) + 4000 + 12000 (store
    // units) + 2 x 12000 (pumps at 4 wells) = 52000 litres against 20000 in
    // store, so 0.384615 of every machine runs. Labour 0.4 x 12000 x 0.3846 +
    // 1200 x 45 + 2400 x (75 - 0.3846) = 234923 h; herding 3000 x 6 = 18000 h;
    // fields 0.6 x 24000 x 0.3846 + 216923 + 470 x 45 + 940 x 75 = 314111.5 h,
    // 10.47 km2. Harvest 3000 x (1 + 10 / 100) x 0.78696 x 10.4704 = 27191.
    // Herd 600 + 120 grown - 0.2 x 115 killed - 0.05 x 400 slaughtered = 677,
    // 10 sold: 667. People 400 + 30 born - 18 died - 2 emigrated = 410.
    // Capital 500000 - 5000 predator control - 314.11 fertilizer - 16400
    // health care + 300 grain + 2500 animals + 1200 meat = 482285.89.
    std::size_t firstYear = 0;
    for (int line = 0; line < 10; ++line)
        firstYear = protocol.find("\r\n", firstYear) + 2;
    EXPECT_EQ(protocol.substr(firstYear, 82),
              "       1      410      667       48       44       10        4   482286    27191"
              "\r\n");
}

TEST(GoldenTest, SavedGameReadsBackToTheSameFile) {
    VillageState s;
    bool ended = true;
    ASSERT_TRUE(readSavedGameFile(kFixtures + "/GOLDEN.spl", s, ended));
    EXPECT_FALSE(ended);
    EXPECT_EQ(s.year, 21);
    EXPECT_EQ(s.yearText, " 21");
    EXPECT_EQ(savedGameText(s), FileBytes(kFixtures + "/GOLDEN.spl"));
}

TEST(GoldenTest, WithoutHeaderTenEmptyLines) {
    const testsupport::ScratchFolder scratch("kesu_sim_noheader");
    const fs::path& dir = scratch.path();
    const Arguments arguments = {"--dat",   kFixtures + "/KESU.DAT",
                                 "--clock", "08:15:30.25",
                                 "--plan",  kFixtures + "/plan20.json",
                                 "--years", "2",
                                 "--name",  "G",
                                 "--out",   dir.string()};
    ASSERT_EQ(runSim(dir, arguments), 0) << FileBytes(dir / "err.txt");
    const std::string golden = FileBytes(kFixtures + "/GOLDEN.pkl");
    // The golden header has 3 lines of text; the year lines are the same.
    const std::size_t years = golden.find("       1 ");
    std::string expected;
    for (int i = 0; i < 10; ++i)
        expected += "\r\n";
    EXPECT_EQ(FileBytes(dir / "G.pkl"), expected + golden.substr(years, 3 * 82));
}

TEST(GoldenTest, StopsWhenTheGameEnds) {
    // A hundred times the land: predator control on it ruins the village, and
    // the second year in a row deep in debt (year 6) ends the game.
    const testsupport::ScratchFolder scratch("kesu_sim_ending");
    const fs::path& dir = scratch.path();
    std::string scenario = FileBytes(kFixtures + "/KESU.DAT");
    auto setLine = [&](int number, const std::string& text) {
        std::size_t start = 0;
        for (int i = 1; i < number; ++i)
            start = scenario.find("\r\n", start) + 2;
        scenario.replace(start, scenario.find("\r\n", start) - start, text);
    };
    setLine(7, "0");     // herdSize
    setLine(24, "0");    // grainStock
    setLine(15, "0");    // meatStock
    setLine(4, "10000"); // landArea: no rain, no fields worth having
    std::ofstream(dir / "KESU.DAT", std::ios::binary) << scenario;
    const Arguments arguments = {"--dat",   (dir / "KESU.DAT").string(),
                                 "--clock", "10:00:00.00",
                                 "--plan",  kFixtures + "/plan20.json",
                                 "--years", "20",
                                 "--name",  "END",
                                 "--out",   dir.string()};
    ASSERT_EQ(runSim(dir, arguments), 0) << FileBytes(dir / "err.txt");
    const std::string protocol = FileBytes(dir / "END.pkl");
    EXPECT_EQ(std::count(protocol.begin(), protocol.end(), '\n'), 10 + 6);
    EXPECT_EQ(protocol.substr(protocol.size() - 82, 8), "       6");
    const std::string saved = FileBytes(dir / "END.spl");
    EXPECT_NE(saved.find("\r\nTRUE\r\n"), std::string::npos);
    // The summary: the ending and the last line's inhabitants, herd and money.
    const std::string last = protocol.substr(protocol.size() - 82, 80);
    auto field = [&](int k) {
        std::string f = last.substr(static_cast<std::size_t>(9 * k), 8);
        return f.substr(f.find_first_not_of(' '));
    };
    EXPECT_EQ(FileBytes(dir / "out.txt"), "END: 6 years played, deep debt; " + field(1) +
                                              " inhabitants, herd " + field(2) + ", money " +
                                              field(7) + "\n");
}

TEST(GoldenTest, SummaryOfEachEnding) {
    const testsupport::ScratchFolder scratch("kesu_sim_endings");
    const fs::path& dir = scratch.path();
    struct Case {
        std::string planText;
        int years;
        int status;
        std::string summary; // the start of the line
        bool saved;
    };
    const Case cases[] = {
        {"[]", 5, 0, "G: 6 years played, still running; ", true},
        {"[]", 30, 0, "G: 19 years played, starved out; 9 inhabitants, herd 1, money 287581\n",
         true},
        // A thousand tractors on credit: deep in debt in years 2 and 3.
        {R"([{"tractorOrder": 1000}])", 30, 0, "G: 3 years played, deep debt; ", true},
        // The model overflows in the first planned year: that year has no line.
        {R"([{"fertilizer": 1e37}])", 30, 205, "G: 1 year played, run-time error 205; ", false},
    };
    for (const Case& c : cases) {
        fs::remove(dir / "G.spl");
        std::ofstream(dir / "plan.json") << c.planText;
        EXPECT_EQ(runSim(dir, {"--dat", kFixtures + "/KESU.DAT", "--clock", "08:15:30.25", "--plan",
                               (dir / "plan.json").string(), "--years", std::to_string(c.years),
                               "--name", "G", "--out", dir.string()}),
                  c.status)
            << c.planText;
        EXPECT_EQ(FileBytes(dir / "out.txt").rfind(c.summary, 0), 0u)
            << c.planText << ": " << FileBytes(dir / "out.txt");
        EXPECT_EQ(fs::exists(dir / "G.spl"), c.saved) << c.planText;
    }
    EXPECT_EQ(FileBytes(dir / "err.txt").rfind("Runtime error 205 at ", 0), 0u);
}

// Without --header the header is that of the KESU.TXT beside the scenario,
// taken as the game takes it; --header still wins.
TEST(GoldenTest, HeaderFromTheTextFileBesideTheScenario) {
    const testsupport::ScratchFolder scratch("kesu_sim_textheader");
    const fs::path& dir = scratch.path();
    fs::copy_file(kFixtures + "/KESU.DAT", dir / "KESU.DAT");
    const std::string longLine(85, 'x');
    struct Case {
        std::string name; // of the text file
        std::string text;
        std::string header;   // expected
        Arguments extra = {}; // more arguments
        int status = 0;
    };
    const std::string tenEmpty = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    const Case cases[] = {
        // Any case of the name; blanks kept, a line cut to 80, missing lines empty.
        {"kesu.txt", "A comment\r\n_000900\r\nHEAD  \r\n" + longLine + "\r\n",
         "HEAD  \r\n" + longLine.substr(0, 80) + "\r\n" + tenEmpty.substr(4)},
        {"KESU.TXT", "_000001\r\nOnly a page\r\n", tenEmpty},
        {"KESU.TXT",
         "_000900\r\nHEAD\r\n",
         "X\r\n" + tenEmpty.substr(2),
         {"--header", (dir / "given.txt").string()}},
    };
    std::ofstream(dir / "given.txt") << "X\n";
    for (const Case& c : cases) {
        for (const char* n : {"kesu.txt", "KESU.TXT"})
            fs::remove(dir / n);
        std::ofstream(dir / c.name, std::ios::binary) << c.text;
        ASSERT_EQ(runSim(dir, Arguments{"--dat", (dir / "KESU.DAT").string(), "--clock",
                                        "08:15:30.25", "--plan", kFixtures + "/plan20.json",
                                        "--years", "0", "--name", "H", "--out", dir.string()} +
                                  c.extra),
                  c.status)
            << c.text << FileBytes(dir / "err.txt");
        EXPECT_EQ(FileBytes(dir / "H.pkl").substr(0, c.header.size()), c.header) << c.text;
    }
    // A text file that cannot be read is a clear error, not an empty header.
    fs::remove(dir / "KESU.TXT");
    fs::create_directory(dir / "KESU.TXT");
    EXPECT_EQ(runSim(dir, {"--dat", (dir / "KESU.DAT").string(), "--clock", "08:15:30.25", "--plan",
                           kFixtures + "/plan20.json", "--years", "0", "--name", "H", "--out",
                           dir.string()}),
              2);
    EXPECT_NE(FileBytes(dir / "err.txt").find("cannot read the header"), std::string::npos);
}

TEST(GoldenTest, BadArgumentsAndPlans) {
    const testsupport::ScratchFolder scratch("kesu_sim_bad");
    const fs::path& dir = scratch.path();
    struct Case {
        std::string planText; // written to dir/plan.json; empty: use the argument as is
        Arguments arguments;
        std::string message;
    };
    const Arguments base = {
        "--dat", kFixtures + "/KESU.DAT", "--years", "3", "--name", "X", "--out", dir.string()};
    const Arguments withPlan =
        base + Arguments{"--clock", "08:00:00.00", "--plan", (dir / "plan.json").string()};
    const Case cases[] = {
        {R"([{"tractors": 1}])", withPlan, "unknown decision \"tractors\""},
        {R"([{"tractorOrder": 1.5}])", withPlan, "\"tractorOrder\" must be a whole number"},
        {R"([{"motorPumpOrder": 40000}])", withPlan, "must be a whole number from -32768 to 32767"},
        {R"([{"fertilizer": "lots"}])", withPlan, "\"fertilizer\" must be a number, not a string"},
        {R"([{"fertilizer": [1]}])", withPlan, "must be a number, not a list"},
        {R"({"fertilizer": 1})", withPlan, "the plan must be a JSON array"},
        {R"([3])", withPlan, "each entry must be an object"},
        {R"([{"fertilizer": 1},)", withPlan, "not a JSON plan"},
        {R"([{"fertilizer": 1e40}])", withPlan, "too large for a real"},
        {"", base + Arguments{"--clock", "08:00:00.00", "--plan", (dir / "none.json").string()},
         "cannot read the plan"},
        {"[]", base + Arguments{"--clock", "8:00", "--plan", (dir / "plan.json").string()},
         "--clock"},
        {"[]", withPlan + Arguments{"--header", (dir / "none.txt").string()},
         "cannot read the header"},
        {"[]", withPlan + Arguments{"--frobnicate", "1"}, "unknown option --frobnicate"},
        {"[]", {"--dat", "x", "--years", "3"}, "--clock is missing"},
        {"[]", {"--bench", "--dat", "x", "--years", "3"}, "--games"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        if (!c.planText.empty()) std::ofstream(dir / "plan.json") << c.planText;
        EXPECT_EQ(runSim(dir, c.arguments), 2) << c.planText;
        EXPECT_NE(FileBytes(dir / "err.txt").find(c.message), std::string::npos)
            << c.planText << ": " << FileBytes(dir / "err.txt");
        EXPECT_FALSE(fs::exists(dir / "X.spl"));
    }
}

TEST(GoldenTest, MissingScenarioIsARunTimeError) {
    const testsupport::ScratchFolder scratch("kesu_sim_nodat");
    const fs::path& dir = scratch.path();
    std::ofstream(dir / "plan.json") << "[]";
    const int status = runSim(dir, {"--dat", (dir / "KESU.DAT").string(), "--clock", "08:00:00.00",
                                    "--plan", (dir / "plan.json").string(), "--years", "1",
                                    "--name", "X", "--out", dir.string()});
    EXPECT_EQ(status, 2);
    EXPECT_EQ(FileBytes(dir / "err.txt").rfind("Runtime error 2 at ", 0), 0u)
        << FileBytes(dir / "err.txt");
}

TEST(GoldenTest, Bench) {
    const testsupport::ScratchFolder scratch("kesu_sim_bench");
    const fs::path& dir = scratch.path();
    ASSERT_EQ(
        runSim(dir, {"--bench", "--dat", kFixtures + "/KESU.DAT", "--years", "20", "--games", "5"}),
        0)
        << FileBytes(dir / "err.txt");
    EXPECT_NE(FileBytes(dir / "out.txt").find(" simulated years per second"), std::string::npos);
    // No game files are written.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 2); // out.txt and err.txt
}

} // namespace
} // namespace kesu
