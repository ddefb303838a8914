// The shipped data files made hostile (very long lines, NUL bytes, a Ctrl-Z in
// the middle, LF-only line ends, missing blocks, numbers beyond every range),
// played through the program: each case ends as the file rules say.
#include "tests/faults/game_run.h"
#include "tests/randomplay/folder_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>

namespace reliability {
namespace {

namespace fs = std::filesystem;

// A new game TEST, one more year, save, end: two protocol lines and a saved game.
const std::string kPlay = "    NTEST<Enter>JJ<Enter> EJ<Enter>E";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// The first line (a number) of the scenario replaced.
std::string FirstNumber(const std::string& dat, const std::string& number) {
    return number + dat.substr(dat.find("\r\n"));
}

// `insert` put in front of the line `header` (which must be in the file).
std::string InsertedBefore(const std::string& text, const std::string& header, const std::string& insert) {
    const std::size_t at = text.find("\r\n" + header + "\r\n");
    return text.substr(0, at + 2) + insert + text.substr(at + 2);
}

struct Hostile {
    const char* name;
    const char* file; // KESU.DAT, KESU.MNU, KESU.TXT or KESU.SPR
    std::function<std::string(const std::string&)> make;
    int status;
    const char* errors; // what standard error holds, or ""
    // Compared with the baseline game: the protocol and saved game equal,
    // or (false) checked by `check`.
    bool sameGame;
    std::function<void(const GameScratch&)> check;
};

void PrintTo(const Hostile& h, std::ostream* os) {
    *os << h.name;
}

struct Baseline {
    std::string protocol, savedGame;
};

const Baseline& BaselineGame() {
    static const Baseline baseline = [] {
        GameScratch folder;
        CopyData(folder.game());
        const RunEnding end = PlayGame(KESU_PROGRAM, folder, kPlay);
        EXPECT_TRUE(end.exited(0)) << end.errors;
        return Baseline{FileBytes(folder.game() / "TEST.pkl"), FileBytes(folder.game() / "TEST.spl")};
    }();
    return baseline;
}

class HostileData : public testing::TestWithParam<Hostile> {};

TEST_P(HostileData, EndsAsTheFileRulesSay) {
    const Hostile& c = GetParam();
    const Baseline& baseline = BaselineGame();
    GameScratch folder;
    CopyData(folder.game());
    const fs::path file = folder.game() / c.file;
    const std::string hostileBytes = c.make(FileBytes(file));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << hostileBytes;
    const RunEnding end = PlayGame(KESU_PROGRAM, folder, kPlay);
    EXPECT_TRUE(end.exited(c.status)) << "status " << end.waitStatus << ": " << end.errors;
    EXPECT_NE(end.errors.find(c.errors), std::string::npos) << end.errors;
    for (const std::string& fault : KesuFolderFaults(folder.game()))
        ADD_FAILURE() << fault;
    if (c.sameGame) {
        EXPECT_EQ(FileBytes(folder.game() / "TEST.pkl"), baseline.protocol);
        EXPECT_EQ(FileBytes(folder.game() / "TEST.spl"), baseline.savedGame);
    }
    if (c.check) c.check(folder);
}

const std::string kLongLine(1 << 20, '7');

INSTANTIATE_TEST_SUITE_P(
    Files, HostileData,
    testing::Values(
        // Lone LF ends a line as CR LF does: the same game.
        Hostile{"ScenarioLfOnly",
                "KESU.DAT",
                [](const std::string& s) { return Replace(s, "\r\n", "\n"); },
                0,
                "",
                true,
                {}},
        Hostile{"MenusLfOnly",
                "KESU.MNU",
                [](const std::string& s) { return Replace(s, "\r\n", "\n"); },
                0,
                "",
                true,
                {}},
        Hostile{"TextsLfOnly",
                "KESU.TXT",
                [](const std::string& s) { return Replace(s, "\r\n", "\n"); },
                0,
                "",
                true,
                {}},
        Hostile{"MessagesLfOnly",
                "KESU.SPR",
                [](const std::string& s) { return Replace(s, "\r\n", "\n"); },
                0,
                "",
                true,
                {}},
        // A megabyte of digits: only the first 64 count, and 7.7E63 is beyond
        // the range of a real.
        Hostile{"ScenarioNumberOfAMegabyte",
                "KESU.DAT",
                [](const std::string& s) { return FirstNumber(s, kLongLine); },
                205,
                "Runtime error 205 at ",
                false,
                {}},
        Hostile{"ScenarioNumberBeyondTheRange",
                "KESU.DAT",
                [](const std::string& s) { return FirstNumber(s, "1.8E38"); },
                205,
                "Runtime error 205 at ",
                false,
                {}},
        Hostile{"ScenarioNoNumber",
                "KESU.DAT",
                [](const std::string& s) { return FirstNumber(s, "3O"); },
                106,
                "Runtime error 106 at ",
                false,
                {}},
        // NUL bytes are passed over before a number like blanks.
        Hostile{"ScenarioNulBeforeANumber",
                "KESU.DAT",
                [](const std::string& s) { return FirstNumber(s, std::string("\0\0 30", 5)); },
                0,
                "",
                true,
                {}},
        // A NUL inside a number ends it: "3" and then "0" as the next value,
        // so every later value moves up one place until a comment line is
        // read as a number.
        Hostile{"ScenarioNulInsideANumber",
                "KESU.DAT",
                [](const std::string& s) {
                    return FirstNumber(s, std::string("3\0"
                                                      "0",
                                                      3));
                },
                106,
                "Runtime error 106 at ",
                false,
                {}},
        // The new game needs no protocol header line longer than 80: a
        // megabyte-long header line is cut to 80 characters.
        Hostile{"ProtocolHeaderLineOfAMegabyte", "KESU.TXT",
                [](const std::string& s) {
                    return Replace(s, "KESU - Chronik eines Dorfes", kLongLine);
                },
                0, "", false,
                [](const GameScratch& f) {
                    const std::string pkl = FileBytes(f.game() / "TEST.pkl");
                    EXPECT_EQ(pkl.substr(0, 82), std::string(80, '7') + "\r\n");
                }},
        // A Ctrl-Z ends the file: block 900 is never reached and the
        // protocol's header is ten empty lines.
        Hostile{"TextsCtrlZBeforeTheProtocolHeader", "KESU.TXT",
                [](const std::string& s) { return InsertedBefore(s, "_000900", "\x1a"); }, 0, "", false,
                [](const GameScratch& f) {
                    const std::string pkl = FileBytes(f.game() / "TEST.pkl");
                    const std::string& base = BaselineGame().protocol;
                    std::string empty;
                    for (int i = 0; i < 10; ++i)
                        empty += "\r\n";
                    // The year lines stay as they were.
                    std::size_t header = 0;
                    for (int i = 0; i < 10; ++i)
                        header = base.find("\r\n", header) + 2;
                    EXPECT_EQ(pkl, empty + base.substr(header));
                }},
        // Without message 1 there is no yes letter: no year is run, no game
        // is saved, and the keys run out at the main menu.
        Hostile{"MessagesWithoutTheYesLetter", "KESU.SPR",
                [](const std::string& s) { return Replace(s, "\r\n_001\r\n", "\r\n_999\r\n"); }, 97,
                "key script exhausted", false,
                [](const GameScratch& f) {
                    EXPECT_FALSE(fs::exists(f.game() / "TEST.spl"));
                    const std::string pkl = FileBytes(f.game() / "TEST.pkl");
                    EXPECT_EQ(pkl, BaselineGame().protocol.substr(0, pkl.size()));
                    EXPECT_LT(pkl.size(), BaselineGame().protocol.size());
                }},
        // A NUL byte in the first column of the main menu: nothing chooses
        // "new game", nothing is written, and "end" still ends.
        Hostile{"MainMenuOfNulBytes", "KESU.MNU",
                [](const std::string& s) {
                    return Replace(s, "\r\n_000002\r\nNeu", std::string("\r\n_000002\r\n\0eu", 14));
                },
                0, "", false,
                [](const GameScratch& f) { EXPECT_FALSE(fs::exists(f.game() / "TEST.pkl")); }}),
    [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

} // namespace
} // namespace reliability
