// Every game keeps its decisions, and kesu-sim --replay plays them again into
// the game's own protocol and saved game, byte for byte: seeded random games
// through the planning dialogues, several games in one program run, resumed in
// the same run and in new ones, and sessions lost without a save.
#include "kesu/files/data_files.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::FileBytes;

const std::string kData = testsupport::Fixture("planning").string();

int RunIn(const fs::path& dir, std::vector<std::string> args) {
    return testsupport::RunAndWait({std::move(args), dir, dir / "run.err", dir / "run.out"});
}

// The fixture's menus choose by digit: the planning dialogues, their entries
// (whole numbers or reals, in a range a player might type), and the key back.
struct Entry {
    char key;
    bool isReal;
    int low, high;
};
struct Dialogue {
    std::string path; // the keys from the planning menu to the dialogue
    std::vector<Entry> entries;
    std::string back;
};
const std::array<Dialogue, 7> kDialogues = {{
    {"1", {{'1', false, 0, 500}, {'2', false, 0, 300}}, "4"},
    {"2", {{'1', false, 0, 30}, {'2', false, 0, 50}, {'3', true, 0, 1}, {'4', true, 0, 60}}, "6"},
    {"3", {{'1', false, 0, 2}}, "4"},
    {"4", {{'1', true, 0, 10}, {'2', true, 0, 60}}, "4"},
    {"5 1", {{'1', false, 0, 1}, {'2', false, 0, 1}, {'4', true, 0, 300}}, "6 6"},
    {"5 2", {{'1', true, 0, 80}, {'2', false, 0, 1}}, "5 6"},
    {"5", {{'3', false, 0, 1}, {'4', false, 0, 40}}, "6"},
}};

class Player {
  public:
    explicit Player(std::uint32_t seed) : dice_(seed) {}

    // One program run: one to three games, each new or resumed, a few years
    // each with some planning, then saved; a lost session ends the last game
    // without a save (the key script runs out).
    std::string Session(bool lost) {
        std::string keys = " \n";
        const int games = 1 + below(3);
        for (int g = 0; g < games; ++g) {
            std::string name;
            if (!saved_.empty() && below(100) < 60) {
                name = *std::next(saved_.begin(), below(static_cast<int>(saved_.size())));
                keys += "2" + name + "<Enter>\n";
            } else {
                name = std::string(1, static_cast<char>('A' + names_++));
                keys += "1" + name + "<Enter>\n";
            }
            for (int year = 1 + below(5); year > 0; --year) {
                if (below(100) < 60) keys += PlanningKeys();
                keys += "4J<Enter>\n";
            }
            if (lost && g == games - 1) return keys + PlanningKeys();
            keys += PlanningKeys() + "7J<Enter>\n";
            saved_.insert(name);
        }
        return keys + "5";
    }

  private:
    int below(int n) { return static_cast<int>(dice_() % static_cast<std::uint32_t>(n)); }

    std::string RandomNumber(const Entry& e) {
        const int whole = e.low + below(e.high - e.low + 1);
        if (!e.isReal || below(2) == 0) return std::to_string(whole);
        return std::to_string(whole) + "." + std::to_string(below(100));
    }

    std::string PlanningKeys() {
        std::string keys = "3\n";
        for (int n = 1 + below(3); n > 0; --n) {
            const Dialogue& d = kDialogues[static_cast<std::size_t>(below(kDialogues.size()))];
            keys += d.path + " ";
            for (const Entry& e : d.entries)
                if (below(2) == 0) keys += std::string(1, e.key) + RandomNumber(e) + "<Enter> ";
            keys += d.back + "\n";
        }
        return keys + "7\n";
    }

    std::mt19937 dice_;
    std::set<std::string> saved_;
    int names_ = 0;
};

// What the games of a folder left, replayed: every protocol has its decisions
// file, and the replay gives the protocol and the saved game byte for byte.
void ExpectReplaysEqual(const fs::path& game, const std::string& what) {
    int replayed = 0;
    for (const std::string& file : testsupport::FileNames(game)) {
        if (!file.ends_with(".pkl")) continue;
        const std::string name = file.substr(0, file.size() - 4);
        const fs::path decisions = game / (name + ".plan.json");
        ASSERT_TRUE(fs::exists(decisions)) << what << ": " << name;
        const fs::path out = game / "replay";
        ASSERT_EQ(RunIn(game, {KESU_SIM_PROGRAM, "--replay", decisions.string(), "--dat",
                               "KESU.DAT", "--out", out.string()}),
                  0)
            << what << ": " << name << ": " << FileBytes(game / "run.err");
        EXPECT_EQ(FileBytes(out / file), FileBytes(game / file)) << what << ": " << name;
        if (fs::exists(game / (name + ".spl"))) {
            EXPECT_EQ(FileBytes(out / (name + ".spl")), FileBytes(game / (name + ".spl")))
                << what << ": " << name;
        }
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << what;
}

TEST(ReplayTest, RandomGamesReplayByteForByte) {
    // 8 folders of 3 program runs each: 27 games with 26 resumes (15 of them in
    // the same run, where the generator goes on), and a lost session in every
    // other folder.
    constexpr int kFolders = 8;
    for (std::uint32_t seed = 1; seed <= kFolders; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        const testsupport::ScratchFolder game("kesu_replay_" + std::to_string(seed),
                                              ::testing::Test::HasFailure);
        for (const char* file : kesu::kDataFiles)
            fs::copy_file(kData + "/" + file, game.path() / file);
        Player player(seed);
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(::testing::Message() << "run " << run);
            const bool lost = run == 1 && seed % 2 == 0;
            const fs::path keys = game.path() / ("run" + std::to_string(run) + ".keys");
            ASSERT_TRUE(testsupport::WriteBytes(keys, player.Session(lost)));
            const std::string clock = "0" + std::to_string(seed) + ":1" + std::to_string(run) +
                                      ":0" + std::to_string(seed) + ".4" + std::to_string(run);
            const int status = RunIn(game.path(), {KESU_PROGRAM, "--headless", "--clock", clock,
                                                   "--keys", keys.string()});
            ASSERT_EQ(status, lost ? 97 : 0)
                << "seed " << seed << " run " << run << ": " << FileBytes(game.path() / "run.err");
        }
        ExpectReplaysEqual(game.path(), "seed " + std::to_string(seed));
    }
}

// What if: the years up to the branch as played, then other decisions. Going on
// with the game's own decisions gives the game again; others change the years
// after the branch only.
TEST(ReplayTest, WhatIfKeepsTheYearsBeforeTheBranch) {
    const testsupport::ScratchFolder game("kesu_whatif", ::testing::Test::HasFailure);
    for (const char* file : kesu::kDataFiles)
        fs::copy_file(kData + "/" + file, game.path() / file);
    ASSERT_EQ(RunIn(game.path(), {KESU_PROGRAM, "--headless", "--clock", "08:00:00.00", "--keys",
                                  kData + "/five_years.keys"}),
              0);
    // The game's own decisions from year 3 on (the fixture plan's entries 3 to 5).
    ASSERT_TRUE(testsupport::WriteBytes(
        game.path() / "same.json",
        R"([{"healthCarePercent": 20, "dieselOrderThousands": 35, "fertilizer": 30},
            {"animalSalesPlanned": 0, "meatSalesPlanned": 30, "grainSalesPlanned": 50}, {}])"));
    ASSERT_TRUE(testsupport::WriteBytes(game.path() / "hunting.json",
                                        R"([{"predatorControlPercent": 60}])"));
    auto whatIf = [&](const std::string& plan, const std::string& out,
                      const std::string& year = "3") {
        return RunIn(game.path(), {KESU_SIM_PROGRAM, "--replay", "PLAN.plan.json", "--dat",
                                   "KESU.DAT", "--out", out, "--from-year", year, "--plan", plan});
    };
    ASSERT_EQ(whatIf("same.json", "same"), 0) << FileBytes(game.path() / "run.err");
    EXPECT_EQ(FileBytes(game.path() / "same/PLAN.pkl"), FileBytes(game.path() / "PLAN.pkl"));
    EXPECT_EQ(FileBytes(game.path() / "same/PLAN.spl"), FileBytes(game.path() / "PLAN.spl"));

    ASSERT_EQ(whatIf("hunting.json", "hunting"), 0) << FileBytes(game.path() / "run.err");
    const std::vector<std::string> played =
        testsupport::DosLines(FileBytes(game.path() / "PLAN.pkl"));
    const std::vector<std::string> hunted =
        testsupport::DosLines(FileBytes(game.path() / "hunting/PLAN.pkl"));
    ASSERT_EQ(hunted.size(), played.size());
    // Ten header lines and years 1 to 3 as played; year 4 on with more hunting.
    for (std::size_t line = 0; line < played.size(); ++line)
        EXPECT_EQ(hunted[line] == played[line], line < 13) << line;

    // A spreadsheet named like the decisions file would cost the game's record.
    EXPECT_EQ(RunIn(game.path(), {KESU_SIM_PROGRAM, "--replay", "PLAN.plan.json", "--dat",
                                  "KESU.DAT", "--out", "csv", "--csv", "PLAN.plan.json"}),
              2);
    EXPECT_NE(FileBytes(game.path() / "run.err").find("refused"), std::string::npos);

    // A year the game never reached.
    EXPECT_EQ(whatIf("same.json", "never", "9"), 1);
    EXPECT_NE(FileBytes(game.path() / "run.err").find("never reached year 9"), std::string::npos);
}

// A decisions file that cannot vouch for the resumed saved game (gone, or
// another game's) never stops the game: it starts anew at the saved year, the
// player is told once, and its replay gives the years after that one.
TEST(ReplayTest, AFileThatCannotVouchStartsAnewAtTheResume) {
    const testsupport::ScratchFolder game("kesu_restart", ::testing::Test::HasFailure);
    for (const char* file : kesu::kDataFiles)
        fs::copy_file(std::string(KESU_DATA_DIR) + "/" + file, game.path() / file);
    const fs::path dir = game.path();
    auto play = [&](const std::string& keys, const std::string& screens) {
        EXPECT_TRUE(testsupport::WriteBytes(dir / "keys", keys));
        return RunIn(dir, {KESU_PROGRAM, "--headless", "--keys", "keys", "--screens", screens});
    };
    ASSERT_EQ(play(" NF<Enter>JJ<Enter>JJ<Enter>EJ<Enter>E", "new"), 0);
    ASSERT_EQ(play(" NG<Enter>JJ<Enter>EJ<Enter>E", "other"), 0);
    auto told = [&](const std::string& screens) {
        int shown = 0;
        for (const std::string& file : testsupport::FileNames(dir / screens))
            shown += FileBytes(dir / screens / file).find("Die Entscheidungsdatei fehlte") !=
                     std::string::npos;
        return shown;
    };
    EXPECT_EQ(told("new"), 0);
    const struct {
        const char* what;
        std::function<void()> spoil;
    } kCases[] = {
        {"gone", [&] { fs::remove(dir / "F.plan.json"); }},
        {"damaged", [&] { testsupport::WriteBytes(dir / "F.plan.json", "{\"format\": "); }},
        {"another game's saved game",
         [&] {
             fs::copy_file(dir / "G.spl", dir / "F.spl", fs::copy_options::overwrite_existing);
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        const std::string screens = std::string("resumed-") + c.what;
        // The notice waits for a key (here x) when the year menu opens.
        ASSERT_EQ(play(" LF<Enter>xJJ<Enter>EJ<Enter>E", screens), 0) << c.what;
        EXPECT_EQ(told(screens), 1) << c.what;
        const fs::path out = dir / screens / "replay";
        ASSERT_EQ(RunIn(dir, {KESU_SIM_PROGRAM, "--replay", "F.plan.json", "--dat", "KESU.DAT",
                              "--out", out.string()}),
                  0)
            << c.what << ": " << FileBytes(dir / "run.err");
        EXPECT_NE(FileBytes(dir / "run.err").find("begins at a resume"), std::string::npos);
        EXPECT_EQ(FileBytes(out / "F.spl"), FileBytes(dir / "F.spl")) << c.what;
        // The header and the year played after the resume.
        const std::vector<std::string> played = testsupport::DosLines(FileBytes(dir / "F.pkl"));
        const std::vector<std::string> replayed = testsupport::DosLines(FileBytes(out / "F.pkl"));
        ASSERT_EQ(replayed.size(), 11u) << c.what;
        EXPECT_EQ(replayed.back(), played.back()) << c.what;
    }
}

// A class's shared weather: whatever the clock says, a new game started with
// --weather T is the batch runner's game at --clock T.
TEST(ReplayTest, SharedWeatherIsTheBatchRunnersClock) {
    const testsupport::ScratchFolder game("kesu_weather", ::testing::Test::HasFailure);
    for (const char* file : kesu::kDataFiles)
        fs::copy_file(kData + "/" + file, game.path() / file);
    ASSERT_TRUE(testsupport::WriteBytes(game.path() / "keys",
                                        " 1W<Enter>4J<Enter>4J<Enter>4J<Enter>7J<Enter>5"));
    ASSERT_TRUE(testsupport::WriteBytes(game.path() / "none.json", "[]"));
    ASSERT_EQ(RunIn(game.path(), {KESU_PROGRAM, "--headless", "--clock", "16:00:00.00", "--weather",
                                  "10:20:30.40", "--keys", "keys"}),
              0)
        << FileBytes(game.path() / "run.err");
    ASSERT_EQ(
        RunIn(game.path(), {KESU_SIM_PROGRAM, "--dat", "KESU.DAT", "--clock", "10:20:30.40",
                            "--plan", "none.json", "--years", "3", "--name", "W", "--out", "sim"}),
        0)
        << FileBytes(game.path() / "run.err");
    EXPECT_EQ(FileBytes(game.path() / "W.pkl"), FileBytes(game.path() / "sim/W.pkl"));
    EXPECT_EQ(FileBytes(game.path() / "W.spl"), FileBytes(game.path() / "sim/W.spl"));
    // Another time of day is another weather.
    ASSERT_EQ(RunIn(game.path(),
                    {KESU_SIM_PROGRAM, "--dat", "KESU.DAT", "--clock", "10:20:30.41", "--plan",
                     "none.json", "--years", "3", "--name", "W", "--out", "other"}),
              0);
    EXPECT_NE(FileBytes(game.path() / "W.pkl"), FileBytes(game.path() / "other/W.pkl"));
}

} // namespace
