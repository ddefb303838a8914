// Steps of the shell's flows run in this process, looked at right after they return.
#include "shell_bench.h"
#include "tests/support/support.h"

#include "kesu/files/message_file.h"
#include "kesu/game/clock_time.h"
#include "kesu/game/free_space.h"
#include "kesu/game/game_name.h"
#include "kesu/game/main_menu.h"
#include "kesu/game/saved_game.h"
#include "kesu/game/year_menu.h"
#include "kesu/model/scenario.h"
#include "kesu/model/village_state.h"
#include "kesu/model/warnings.h"
#include "platform/safe_file.h"
#include "runtime/program_stop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kesu::test {
namespace {

namespace fs = std::filesystem;
using namespace kesu::literals;

const std::vector<std::string> kDataFiles{"KESU.DAT", "KESU.MNU", "KESU.SPR", "KESU.TXT"};

// The fixture message texts, padded to window E's 39 cells.
std::string MessageRow(const std::string& text, std::size_t width = 39) {
    return text + std::string(width - text.size(), ' ');
}

using testsupport::FileBytes;

std::vector<std::string> SoundLogLines(const fs::path& path) {
    return testsupport::TextLines(FileBytes(path));
}

// Runs `flow` until it returns or waits for a key beyond the script.
template <class Flow> bool RunsOutOfKeys(Flow flow) {
    try {
        flow();
    } catch (const runtime::ProgramStop& stop) {
        EXPECT_EQ(stop.status(), 97) << stop.what();
        return true;
    }
    return false;
}

struct RefusedNameCase {
    const char* typed;
    bool showsMessage39; // false: empty after the cut, nothing starts
};

const RefusedNameCase kRefusedNames[] = {
    {"/tmp/x", true}, {"a/b", true}, {"a*b", true}, {"a b", true}, {"../x", false}, {".spl", false},
};

TEST(RefusedNameTest, NewGameTouchesNoFile) {
    for (const RefusedNameCase& name : kRefusedNames) {
        SCOPED_TRACE(name.typed);
        fs::remove("/tmp/x.spl");
        fs::remove("/tmp/x.pkl");
        ShellBench bench(std::string(name.typed) + "<Enter>");
        StartNewGame();
        EXPECT_EQ(bench.files(), kDataFiles) << name.typed;
        EXPECT_FALSE(fs::exists("/tmp/x.pkl"));
        EXPECT_FALSE(fs::exists("/tmp/x.spl"));
        if (name.showsMessage39) {
            EXPECT_EQ(bench.windowE(0), MessageRow("UNGUELTIGER NAME")) << name.typed;
            EXPECT_EQ(bench.elapsedMs(), 3000) << name.typed;
        } else {
            EXPECT_EQ(bench.windowE(0), MessageRow(std::string("NAME DES NEUEN SPIELS:") + name.typed));
            EXPECT_EQ(bench.elapsedMs(), 0) << name.typed;
        }
    }
}

TEST(RefusedNameTest, ResumingTouchesNoFileAndCreatesNoProtocol) {
    for (const RefusedNameCase& name : kRefusedNames) {
        SCOPED_TRACE(name.typed);
        ShellBench bench(std::string(name.typed) + "<Enter>");
        redrawText = false;
        LoadSavedGame();
        EXPECT_TRUE(redrawText);
        EXPECT_EQ(bench.files(), kDataFiles) << name.typed;
        EXPECT_FALSE(fs::exists("/tmp/x.pkl"));
        std::string shown = name.showsMessage39 ? "UNGUELTIGER NAME"
                                                : std::string("NAME DES SPIELSTANDS:") + name.typed;
        EXPECT_EQ(bench.windowE(0), MessageRow(shown)) << name.typed;
        EXPECT_EQ(bench.elapsedMs(), name.showsMessage39 ? 3000 : 0) << name.typed;
    }
}

// An umlaut, a sharp s or a tilde is left out of a name as ever, but message 49
// says so on the row of window E that the typed name leaves free.
TEST(GameName, ACharacterTheNameCannotHoldIsNamedBesideIt) {
    struct Case {
        const char* keys; // typed; the script ends while the name is being typed
        std::vector<std::string> promptLines; // message 8
        const char* row0;
        const char* row1;
    };
    const Case cases[] = {
        {"J\u00fcrgen", {"NAME DES SPIELSTANDS:"}, "NAME DES SPIELSTANDS:Jrgen", "KEIN UMLAUT"},
        {"Stra\u00dfe~", {"WELCHES SPIEL?", "NAME:"}, "KEIN UMLAUT", "NAME:Strae"},
        {"Jurgen", {"WELCHES SPIEL?", "NAME:"}, "WELCHES SPIEL?", "NAME:Jurgen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ShellBench bench(c.keys);
        std::string messages = FileBytes("KESU.SPR") +
                               testsupport::RecordText({{kSavedGamePrompt.message, c.promptLines}}, 3, 2);
        ASSERT_EQ(platform::replaceFile("KESU.SPR", messages), 0);
        loadMessages();
        EXPECT_TRUE(RunsOutOfKeys([] { LoadSavedGame(); }));
        EXPECT_EQ(bench.windowE(0), MessageRow(c.row0));
        EXPECT_EQ(bench.windowE(1), MessageRow(c.row1));
    }
}

TEST(Resume, MissingSavedGameShowsMessage9AndLeavesAProtocolWithItsHeader) {
    ShellBench bench("Dorf<Enter>");
    LoadSavedGame();
    EXPECT_EQ(bench.windowE(0), MessageRow("SPIEL NICHT GEFUNDEN"));
    EXPECT_EQ(bench.elapsedMs(), 3000);
    EXPECT_EQ(FileBytes("Dorf.pkl"), DosText(FixtureProtocolHeader()));
}

TEST(Resume, ASavedGameThatMayNotBeOpenedShowsMessage7) {
    ShellBench bench("DORF<Enter>");
    fs::create_directory("dorf.spl");
    LoadSavedGame();
    EXPECT_EQ(bench.windowE(0), MessageRow("ZUGRIFF VERWEIGERT"));
    EXPECT_EQ(bench.elapsedMs(), 3000);
}

TEST(NewGameTest, ASavedGameThatMayNotBeOpenedRefusesTheNameAtOnce) {
    ShellBench bench("DORF<Enter>");
    // Neither asked about nor replaceable at the end of a whole game.
    fs::create_directory("dorf.spl");
    StartNewGame();
    EXPECT_EQ(bench.windowE(0), MessageRow("ZUGRIFF VERWEIGERT"));
    EXPECT_EQ(bench.elapsedMs(), 3000);
    EXPECT_EQ(bench.files(), (std::vector<std::string>{"KESU.DAT", "KESU.MNU", "KESU.SPR",
                                                       "KESU.TXT", "dorf.spl"}));
}

// Another program plays the game: starting it anew or loading it is refused
// with message 41 before any file is touched, whatever case the name is typed in.
TEST(GameInUse, NeitherANewGameNorALoadTouchesItsFiles) {
    struct Flow {
        const char* name;
        void (*run)();
    };
    for (const Flow& flow : {Flow{"new", StartNewGame}, Flow{"load", LoadSavedGame}}) {
        SCOPED_TRACE(flow.name);
        ShellBench bench("dOrF<Enter>");
        std::ofstream("DORF.spl") << "the other player's game";
        std::ofstream("DORF.pkl") << "the other player's protocol";
        platform::FileLock other;
        ASSERT_TRUE(other.acquire("dorf.lck", platform::FileLock::Wait::Never));
        const std::vector<std::string> before = bench.files();
        flow.run();
        EXPECT_EQ(bench.windowE(0), MessageRow("SPIEL WIRD GERADE GESPIELT"));
        EXPECT_EQ(bench.elapsedMs(), 3000);
        EXPECT_EQ(bench.files(), before);
        EXPECT_EQ(FileBytes("DORF.spl"), "the other player's game");
        EXPECT_EQ(FileBytes("DORF.pkl"), "the other player's protocol");
        // Once the other program is done, the game is free again.
        other.release();
        ShellBench again("DORF<Enter>");
        std::ofstream("DORF.spl") << "x";
        LoadSavedGame();
        EXPECT_EQ(again.windowE(0), MessageRow("SPIELSTAND BESCHAEDIGT"));
        EXPECT_FALSE(fs::exists("dorf.lck"));
    }
}

// What a classmate may plant under a game's name is refused like a damaged
// game: nothing hangs, nothing floods the memory, nothing is followed.
TEST(Resume, ASavedGameThatIsNoSmallRegularFileShowsMessage40) {
    struct Planted {
        const char* what;
        void (*plant)();
    };
    const Planted planted[] = {
        {"FIFO", [] { ASSERT_EQ(mkfifo("DORF.spl", 0644), 0); }},
        {"link to /dev/zero", [] { fs::create_symlink("/dev/zero", "DORF.spl"); }},
        {"sparse 8 GB",
         [] { fs::resize_file((std::ofstream("DORF.spl"), "DORF.spl"), 8LL << 30); }},
    };
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.what);
        ShellBench bench("DORF<Enter>");
        p.plant();
        LoadSavedGame();
        EXPECT_EQ(bench.windowE(0), MessageRow("SPIELSTAND BESCHAEDIGT"));
        EXPECT_EQ(bench.elapsedMs(), 3000);
    }
}

// The status screen's fields, cut to their widths, and the shortage warning.
TEST(StatusTest, ShowsBothColumnsCutToTheirFieldsAndTheYearsWarning) {
    ShellBench bench("");
    VillageState& s = currentVillage();
    loadScenario(s);
    s.year = 2;
    s.yearText = "  2";
    s.populationHistory[14] = -42;
    s.populationHistory[15] = 123;
    s.birthsBefore = 7;
    s.births = 12345;
    s.deathsBefore = 3;
    s.deaths = 4;
    s.starved = 5;
    s.herdHistory[14] = 480;
    s.values.herdSize = Real(99.6_x);
    s.rainfallHistory[14] = Real(12.34_x);
    s.rainfallHistory[15] = Real(7.25_x);
    s.harvestBefore = Real(-7.9_x);
    s.harvestAfter = Real(15000.7_x);
    s.yieldPerAreaBefore = Real(-0.004_x);
    s.yieldPerArea = Real(123.456_x);
    s.capitalBefore = Real(12345678.9_x);
    s.values.capital = Real(-1234567.89_x);
    s.wellCountBefore = 4;
    s.values.wellCount = 5;
    s.vegetationChangeBefore = Real(-0.4_x);
    s.vegetationChange = Real(2.5_x);
    s.tractorsBefore = 0;
    s.values.tractors = 2;
    s.meatStoreUnitsBefore = 1;
    s.values.meatStoreUnits = Real(-0.4_x);
    s.grainStoreUnitsBefore = 3;
    s.values.grainStoreUnits = 3;
    s.motorPumpsBefore = 0;
    s.values.motorPumps = 1;
    s.shortageWarning = "!! NICHT GENUEGEND WASSER FUER AECKER!  ";
    ShowStatus();
    struct ShownText {
        int row;
        const char* previous; // cells 19 to 23 (16 to 23 for capital)
        const char* current;  // cells 27 to 31 (24 to 31 for capital)
    };
    const ShownText shown[] = {
        {4, "  -42", "  123"},  {5, "    7", "12345"},        {6, "    3", "    9"},
        {7, "  480", "  100"},  {8, " 12.3", "  7.3"},        {9, "   -7", "15000"},
        {10, "-0.00", "123.4"}, {11, "12345678", "-1234567"}, {12, "    4", "    5"},
        {13, "-0.40", " 2.50"}, {14, "    0", "    2"},       {15, "    1", "   -0"},
        {16, "    3", "    3"}, {17, "    0", "    1"},
    };
    for (const ShownText& f : shown) {
        std::string row = bench.windowA(f.row);
        std::size_t width = std::string(f.previous).size();
        EXPECT_EQ(row.substr(24 - width, width), f.previous) << "row " << f.row;
        EXPECT_EQ(row.substr(32 - width, width), f.current) << "row " << f.row;
    }
    EXPECT_EQ(bench.windowA(0).substr(0, 14), "STATUS IM JAHR");
    EXPECT_EQ(bench.windowA(0).substr(22, 3), "  2");
    EXPECT_EQ(bench.windowA(19), "!! NICHT GENUEGEND WASSER FUER A");
    EXPECT_EQ(bench.windowA(20), MessageRow("ECKER!", 32));
    // The figures are white on black: the cell of the 3 of 123 (row 4, cell 31)
    // holds only colours 0 and 3, and some of 3.
    int white = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            int colour = bench.pixel(62 + 8 * 31 + x, 2 + 8 * 4 + y);
            EXPECT_TRUE(colour == 0 || colour == 3);
            white += colour == 3;
        }
    }
    EXPECT_GT(white, 0);
}

TEST(StatusTest, FirstYearShowsOnlyTheCurrentColumn) {
    ShellBench bench("");
    VillageState& s = currentVillage();
    loadScenario(s);
    s.year = 1;
    s.yearText = "  1";
    s.populationHistory[14] = 77;
    s.populationHistory[15] = 88;
    s.shortageWarning.clear();
    ShowStatus();
    EXPECT_EQ(bench.windowA(4).substr(19, 5), "     ");
    EXPECT_EQ(bench.windowA(4).substr(27, 5), "   88");
    EXPECT_EQ(bench.windowA(19), MessageRow("", 32));
}

TEST(StatusTest, EveryWarningOfTheModelStandsWholeOnItsFirstRow) {
    ShellBench bench("");
    VillageState& s = currentVillage();
    loadScenario(s);
    s.year = 1;
    for (std::string_view warning : kWarnings) {
        s.shortageWarning = std::string(warning);
        ShowStatus();
        EXPECT_NE(bench.windowA(19), MessageRow("", 32)) << warning;
        EXPECT_EQ(bench.windowA(20), MessageRow("", 32)) << warning;
    }
}

TEST(StatusTest, AMessageFileInAnotherLanguageGivesTheWarningsItsOwnText) {
    ShellBench bench("");
    VillageState& s = currentVillage();
    loadScenario(s);
    s.year = 1;
    // The fixture's messages, then the seven warnings as a translation has them.
    std::string translated = FileBytes("KESU.SPR");
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < std::size(kWarnings); ++k) {
        texts.push_back("WARNING " + std::to_string(k + 1));
        translated += testsupport::RecordText(
            {{kFirstWarningMessage + static_cast<int>(k), {texts.back()}}}, 3, 2);
    }
    ASSERT_EQ(platform::replaceFile("KESU.SPR", translated), 0);
    loadMessages();
    for (std::size_t k = 0; k < std::size(kWarnings); ++k) {
        s.shortageWarning = std::string(kWarnings[k]);
        ShowStatus();
        EXPECT_EQ(bench.windowA(19), MessageRow(texts[k], 32)) << kWarnings[k];
        EXPECT_EQ(bench.windowA(20), MessageRow("", 32)) << kWarnings[k];
    }
    // No warning stays no warning.
    s.shortageWarning.clear();
    ShowStatus();
    EXPECT_EQ(bench.windowA(19), MessageRow("", 32));
}

TEST(Resume, DamagedSavedGameShowsMessage40AndChangesNothing) {
    const char* damaged[] = {"garbage\r\n", "", "1.0\r\n2.0\r\n"};
    for (const char* bytes : damaged) {
        SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
        ShellBench bench("DORF<Enter>");
        std::ofstream("DORF.spl", std::ios::binary) << bytes;
        LoadSavedGame();
        EXPECT_EQ(bench.windowE(0), MessageRow("SPIELSTAND BESCHAEDIGT"));
        EXPECT_EQ(bench.elapsedMs(), 3000);
        EXPECT_EQ(FileBytes("DORF.spl"), bytes);
        VillageState scenario;
        loadScenario(scenario);
        EXPECT_TRUE(currentVillage() == scenario)
            << "the village is the scenario's, untouched by the read";
    }
}

// The year's road: run, protocol line, status, the debt warning and the endings.
struct Ending {
    ScenarioChoice scenario;
    int yearsRun;        // years run from the year menu until the end
    const char* message; // window E after the end
};

TEST(YearsRoad, GameEndsWithFourBellsItsMessageASaveAndAWait) {
    const Ending endings[] = {
        {{{0, 0, 0, 3}}, 1, "ENDE: ZU WENIG EINWOHNER"},
        {{{30, 20, 40, 10}, -2000000}, 2, "ENDE: ZU VIELE SCHULDEN"},
    };
    const testsupport::ScratchFolder logs("kesu_shell_sound");
    const fs::path soundLog = logs / "sound.txt";
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.message);
        fs::remove(soundLog);
        std::string keys = "DORF<Enter>";
        for (int i = 0; i < ending.yearsRun; ++i)
            keys += "JJ<Enter>";
        {
            // Without a key left the game waits on its ending, already saved.
            ShellBench bench(keys, ending.scenario);
            EXPECT_TRUE(RunsOutOfKeys([] { StartNewGame(); })) << ending.message;
            EXPECT_EQ(bench.windowE(0), MessageRow(ending.message));
            EXPECT_NE(FileBytes("DORF.spl").find("\r\nTRUE\r\n"), std::string::npos);
        }
        {
            platform::MachineOptions options;
            options.soundLog = soundLog.string();
            // Any key, a cursor key as one, ends the wait; the next key is the main menu's.
            ShellBench bench(keys + "<Up>Q", ending.scenario, options);
            StartNewGame();
            EXPECT_EQ(bench.machine().readKey(), 'Q');
            EXPECT_TRUE(currentVillage().gameOver);
            EXPECT_EQ(bench.windowE(0), MessageRow(ending.message));
            std::string saved = FileBytes("DORF.spl");
            EXPECT_NE(saved.find("\r\nTRUE\r\n"), std::string::npos);
            EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 98);
            std::string protocol = FileBytes("DORF.pkl");
            EXPECT_EQ(std::count(protocol.begin(), protocol.end(), '\n'), 11 + ending.yearsRun);
            // The status screen of the last year stands in window A.
            EXPECT_EQ(bench.windowA(0).substr(0, 14), "STATUS IM JAHR");
        }
        EXPECT_EQ(SoundLogLines(soundLog), std::vector<std::string>(4, "bell")) << ending.message;
    }
}

TEST(YearsRoad, EndingIsShownAgainAfterTheFullDiskNotice) {
    platform::MachineOptions options;
    options.freeSpace = 2500; // enough for the protocol, too little for the save
    ShellBench bench("DORF<Enter>JJ<Enter>x", {{0, 0, 0, 3}}, options);
    EXPECT_TRUE(RunsOutOfKeys([] { StartNewGame(); }));
    EXPECT_EQ(bench.windowE(0), MessageRow("ENDE: ZU WENIG EINWOHNER"));
    EXPECT_FALSE(fs::exists("DORF.spl"));
}

TEST(YearsRoad, DebtAlarmThatCancelsSpendingRingsFiveTimesAndWarns) {
    const testsupport::ScratchFolder logs("kesu_shell_sound");
    const fs::path soundLog = logs / "sound.txt";
    {
        platform::MachineOptions options;
        options.soundLog = soundLog.string();
        ShellBench bench("JJ<Enter>", {{30, 20, 40, 10}, -600000, 10}, options);
        VillageState& s = currentVillage();
        loadScenario(s);
        playerName = "SCHULD";
        // The warning waits for a key, and the script has none left.
        EXPECT_TRUE(RunsOutOfKeys([] { RunYearMenu(); }));
        EXPECT_TRUE(s.debtAlarm);
        EXPECT_TRUE(s.spendingCancelled);
        EXPECT_EQ(bench.windowE(0), MessageRow("SCHULDEN! AUSGABEN GESTRICHEN"));
        // The protocol was missing: created with its header, then the year's line.
        std::string protocol = FileBytes("SCHULD.pkl");
        EXPECT_EQ(protocol.substr(0, DosText(FixtureProtocolHeader()).size()),
                  DosText(FixtureProtocolHeader()));
        EXPECT_EQ(std::count(protocol.begin(), protocol.end(), '\n'), 11);
    }
    EXPECT_EQ(SoundLogLines(soundLog), std::vector<std::string>(5, "bell"));
}

TEST(YearsRoad, AnythingButYesRunsNoYear) {
    ShellBench bench("JN<Enter>J<Enter>");
    VillageState& s = currentVillage();
    loadScenario(s);
    playerName = "DORF";
    VillageState before = s;
    EXPECT_TRUE(RunsOutOfKeys([] { RunYearMenu(); }));
    EXPECT_TRUE(s == before);
    EXPECT_FALSE(fs::exists("DORF.pkl"));
}

} // namespace
} // namespace kesu::test

namespace kesu::test {
namespace {

// Message 38 waits for any key: a cursor or function key is one key, and its
// second code does not reach the next menu.
TEST(AnyKey, ACursorOrFunctionKeyAnswersAsOneKey) {
    for (const char* key : {"x", "<Up>", "<F1>", "<Enter>"}) {
        platform::MachineOptions options;
        options.freeSpace = 100;
        ShellBench bench(std::string(key) + "Q", {}, options);
        EXPECT_FALSE(EnoughFreeSpace(kFreeSpaceForSavedGame)) << key;
        EXPECT_EQ(bench.windowE(0), MessageRow("ZU WENIG PLATZ AUF DER PLATTE")) << key;
        EXPECT_EQ(bench.machine().readKey(), 'Q') << key;
    }
}

} // namespace
} // namespace kesu::test
