// kesu played headless from key scripts in a folder of small data files.
#include "fixture_data.h"
#include "kesu_run.h"

#include <gtest/gtest.h>

#include "kesu/files/protocol_file.h"
#include "kesu/files/saved_game_file.h"
#include "kesu/model/scenario.h"
#include "kesu/model/year.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace kesu::test {
namespace {

// Keys of the fixture menus: main menu N(eu) L(aden) S(piele) I(nfo) E(nde);
// year menu S(tatus) B(ericht) P(lanung) J(ahr) D(ruck) H(ilfe) E(nde).
const std::string kIntro = " ";
std::string NewGameKeys(const std::string& name) {
    return "N" + name + "<Enter>";
}
std::string ResumeKeys(const std::string& name) {
    return "L" + name + "<Enter>";
}
const std::string kRunYear = "JJ<Enter>";
const std::string kSaveAndLeave = "EJ<Enter>";
const std::string kQuit = "E";

std::string Repeated(const std::string& keys, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += keys;
    return all;
}

// Line r (from 0) of a screen's text; row r of windows M and A for r < 21.
std::string ScreenLine(const std::string& screen, int line) {
    std::size_t start = 0;
    for (int i = 0; i < line; ++i)
        start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
}

// Row r of window A (32 cells) on a screen.
std::string WindowARow(const std::string& screen, int row) {
    return ScreenLine(screen, row).substr(8, 32);
}
// Row r of window E (39 cells).
std::string WindowERow(const std::string& screen, int row) {
    return ScreenLine(screen, 21 + row);
}

class Played : public ::testing::Test {
  protected:
    void SetUp() override { WriteFixtureData(folder.path()); }
    GameFolder folder;
};

// Line 84 of a saved game holds the end-of-game word.
constexpr int kGameOverLine = 83;

TEST_F(Played, NewGameThreeYearsKeepsAProtocolOf14LinesAndSaves) {
    ProgramRun play = folder.run(kIntro + NewGameKeys("DORF") + Repeated(kRunYear, 3) + kSaveAndLeave + kQuit);
    ASSERT_EQ(play.status, 0) << play.errors;
    std::vector<std::string> protocol = DosLines(folder.read("DORF.pkl"));
    ASSERT_EQ(protocol.size(), 14u);
    std::vector<std::string> header = FixtureProtocolHeader();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(protocol[i], header[i]) << "header line " << i + 1;
    for (int year = 1; year <= 4; ++year) {
        const std::string& line = protocol[9 + year];
        EXPECT_EQ(line.size(), 80u) << line;
        EXPECT_EQ(line.substr(0, 9), "       " + std::to_string(year) + " ") << line;
    }
    std::vector<std::string> saved = DosLines(folder.read("DORF.spl"));
    ASSERT_EQ(saved.size(), 98u);
    EXPECT_EQ(saved[kGameOverLine], "FALSE");
    EXPECT_EQ(folder.files(),
              (std::vector<std::string>{"DORF.pkl", "DORF.plan.json", "DORF.spl", "KESU.DAT",
                                        "KESU.MNU", "KESU.SPR", "KESU.TXT", "printer.txt"}));
    // The status screen after the third year: year 4 in cells 22 to 24, and the
    // inhabitants of both years as the protocol has them.
    int status = -1;
    for (int i = FindScreen(play, "STATUS IM JAHR"); i >= 0;
         i = FindScreen(play, "STATUS IM JAHR", i + 1)) {
        if (WindowARow(play.screens[i], 0).substr(22, 3) == "  4") status = i;
    }
    ASSERT_GE(status, 0);
    EXPECT_EQ(WindowARow(play.screens[status], 4).substr(19, 5), protocol[12].substr(12, 5));
    EXPECT_EQ(WindowARow(play.screens[status], 4).substr(27, 5), protocol[13].substr(12, 5));
}

// The same game computed here with the model and the file formats alone: the
// shell drives them in the order of a new game and three years, byte for byte.
TEST_F(Played, ProtocolAndSavedGameAreThoseOfTheModelsGame) {
    ASSERT_EQ(folder
                  .run(kIntro + NewGameKeys("DORF") + Repeated(kRunYear, 3) + kSaveAndLeave + kQuit,
                       {"--clock", "09:30:15.25"})
                  .status,
              0);
    VillageState s;
    RandomSource random;
    loadScenario(s, folder.path() / "KESU.DAT");
    // The title page takes two seconds before the game is seeded.
    runFirstYear(s, random, [] { return TimeOfDay{9, 30, 17, 25}; });
    std::array<std::string, 10> header;
    std::vector<std::string> fixture = FixtureProtocolHeader();
    std::copy(fixture.begin(), fixture.end(), header.begin());
    GameFolder expected;
    std::string protocol = (expected.path() / "DORF.pkl").string();
    writeNewProtocol(protocol, header);
    appendYearLine(protocol, s);
    for (int year = 0; year < 3; ++year) {
        runYear(s, random);
        appendYearLine(protocol, s);
    }
    writeSavedGame((expected.path() / "DORF.spl").string(), s);
    EXPECT_EQ(folder.read("DORF.pkl"), expected.read("DORF.pkl"));
    EXPECT_EQ(folder.read("DORF.spl"), expected.read("DORF.spl"));
}

TEST_F(Played, ResumedGameGoesOnFromItsSavedGame) {
    ASSERT_EQ(folder.run(kIntro + NewGameKeys("DORF") + kRunYear + kSaveAndLeave + kQuit).status, 0);
    std::string protocol = folder.read("DORF.pkl");
    std::string saved = folder.read("DORF.spl");
    // Resumed and saved at once: the same file again, and no protocol line.
    ProgramRun again = folder.run(kIntro + ResumeKeys("dorf") + kSaveAndLeave + kQuit);
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(folder.read("DORF.spl"), saved);
    EXPECT_EQ(folder.read("DORF.pkl"), protocol);
    EXPECT_EQ(FindScreen(again, "DIESES SPIEL WAR SCHON ZU ENDE"), -1);
    // Resumed and run on: one more line, year 3.
    ProgramRun on = folder.run(kIntro + ResumeKeys("DORF") + kRunYear + kSaveAndLeave + kQuit);
    ASSERT_EQ(on.status, 0) << on.errors;
    std::vector<std::string> lines = DosLines(folder.read("DORF.pkl"));
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(DosText({lines.begin(), lines.begin() + 12}), protocol);
    EXPECT_EQ(lines[12].substr(0, 8), "       3");
    EXPECT_NE(folder.read("DORF.spl"), saved);
}

TEST_F(Played, YearsPlayedPastTheSaveLeaveTheProtocolWhenResumed) {
    ASSERT_EQ(folder.run(kIntro + NewGameKeys("DORF") + kRunYear + kSaveAndLeave + kQuit).status, 0);
    const std::string savedProtocol = folder.read("DORF.pkl");
    const std::string saved = folder.read("DORF.spl");
    // Two more years, and the key script runs out: the session ends without a save.
    ASSERT_EQ(folder.run(kIntro + ResumeKeys("DORF") + Repeated(kRunYear, 2)).status, 97);
    ASSERT_EQ(DosLines(folder.read("DORF.pkl")).size(), 14u);
    ASSERT_EQ(folder.read("DORF.spl"), saved);
    // Resumed at year 2: years 3 and 4 are gone, and are written again as played.
    ProgramRun resumed = folder.run(kIntro + ResumeKeys("DORF") + kRunYear + kSaveAndLeave + kQuit);
    ASSERT_EQ(resumed.status, 0) << resumed.errors;
    std::vector<std::string> lines = DosLines(folder.read("DORF.pkl"));
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(DosText({lines.begin(), lines.begin() + 12}), savedProtocol);
    EXPECT_EQ(lines[12].substr(0, 8), "       3");
    EXPECT_EQ(folder.files(),
              (std::vector<std::string>{"DORF.pkl", "DORF.plan.json", "DORF.spl", "KESU.DAT",
                                        "KESU.MNU", "KESU.SPR", "KESU.TXT", "printer.txt"}));
}

TEST_F(Played, ResumedGameKeepsItsFilesUnderTheirOwnCase) {
    ASSERT_EQ(folder.run(kIntro + NewGameKeys("DORF") + kSaveAndLeave + kQuit).status, 0);
    std::filesystem::rename(folder.path() / "DORF.spl", folder.path() / "dorf.SPL");
    std::filesystem::rename(folder.path() / "DORF.pkl", folder.path() / "Dorf.Pkl");
    std::string saved = folder.read("dorf.SPL");
    ProgramRun play = folder.run(kIntro + "S" + ResumeKeys("DoRf") + kRunYear + kSaveAndLeave + kQuit);
    ASSERT_EQ(play.status, 0) << play.errors;
    EXPECT_EQ(folder.files(),
              (std::vector<std::string>{"DORF.plan.json", "Dorf.Pkl", "KESU.DAT", "KESU.MNU",
                                        "KESU.SPR", "KESU.TXT", "dorf.SPL", "printer.txt"}));
    EXPECT_EQ(DosLines(folder.read("Dorf.Pkl")).size(), 12u);
    EXPECT_NE(folder.read("dorf.SPL"), saved);
    // Listed in upper case.
    EXPECT_GE(FindScreen(play, "  DORF"), 0);
}

TEST_F(Played, EndedGameIsSavedAndAnnouncedWithMessage37WhenResumed) {
    WriteFixtureData(folder.path(), ScenarioChoice{{0, 0, 0, 3}});
    // The ending waits for a key before the main menu.
    ProgramRun ended = folder.run(kIntro + NewGameKeys("KLEIN") + kRunYear + "x" + kQuit);
    ASSERT_EQ(ended.status, 0) << ended.errors;
    EXPECT_EQ(ended.bells, std::vector<std::string>(4, "bell"));
    EXPECT_EQ(DosLines(folder.read("KLEIN.spl"))[kGameOverLine], "TRUE");
    EXPECT_EQ(DosLines(folder.read("KLEIN.pkl")).size(), 12u);

    ProgramRun resumed = folder.run(kIntro + ResumeKeys("KLEIN") + "x" + "S" + kSaveAndLeave + kQuit);
    ASSERT_EQ(resumed.status, 0) << resumed.errors;
    int announced = FindScreen(resumed, "DIESES SPIEL WAR SCHON ZU ENDE");
    ASSERT_GE(announced, 0);
    EXPECT_EQ(WindowERow(resumed.screens[announced], 0), "DIESES SPIEL WAR SCHON ZU ENDE         ");
    // After a key the year menu works as ever: the status screen.
    EXPECT_GT(FindScreen(resumed, "STATUS IM JAHR", announced + 1), announced);
    // Saved again by item 7: the game had ended, but the flag is not kept.
    EXPECT_EQ(DosLines(folder.read("KLEIN.spl"))[kGameOverLine], "FALSE");
}

// The year menu's help: how to play, the status screen's rows on two pages and
// the important words, each until the space bar, then the year menu again.
TEST_F(Played, YearMenuHelpShowsItsFourPagesInTurn) {
    ProgramRun play = folder.run(kIntro + NewGameKeys("DORF") + "H" + Repeated(" ", 4) + "S" + kSaveAndLeave + kQuit);
    ASSERT_EQ(play.status, 0) << play.errors;
    int at = 0;
    for (const char* page : {"HILFE JAHR", "HILFE LAGE 1", "HILFE LAGE 2", "WICHTIGE WOERTER"}) {
        int shown = FindScreen(play, page, at);
        ASSERT_GE(shown, at) << page;
        EXPECT_EQ(WindowERow(play.screens[shown], 0).substr(0, 20), "WEITER MIT LEERTASTE") << page;
        at = shown + 1;
    }
    EXPECT_GE(FindScreen(play, "STATUS IM JAHR", at), at);
}

// A warning is the year's of one game, and the saved game does not hold it: a
// game resumed in the same run shows none, not the warning of the game before.
TEST_F(Played, AWarningOfOneGameIsNotShownByTheNextGameOfTheRun) {
    // Without money the village is in debt after its first year run.
    WriteFixtureData(folder.path(), ScenarioChoice{.capital = -2000000});
    ASSERT_EQ(folder.run(kIntro + NewGameKeys("OTHER") + kSaveAndLeave + kQuit).status, 0);
    const std::string status = "S";
    ProgramRun play = folder.run(kIntro + NewGameKeys("DORF") + kRunYear + kSaveAndLeave + ResumeKeys("OTHER") +
                           status + kSaveAndLeave + kQuit);
    ASSERT_EQ(play.status, 0) << play.errors;
    int warned = FindScreen(play, "!! DAS DORF HAT SCHULDEN");
    ASSERT_GE(warned, 0);
    int resumed = FindScreen(play, "STATUS IM JAHR", FindScreen(play, "OTHER", warned));
    ASSERT_GT(resumed, warned);
    for (int i = resumed; i < static_cast<int>(play.screens.size()); ++i)
        EXPECT_EQ(play.screens[i].find("!!"), std::string::npos) << play.screens[i];
}

TEST(Overwrite, ExistingSavedGameIsReplacedOnlyAfterTheYesLetter) {
    struct Answer {
        const char* keys;
        bool replaces;
    };
    const Answer answers[] = {{"N<Enter>", false},
                              {"<Enter>", false},
                              {" <Enter>", false},
                              {"j<Enter>", true},
                              // one character is taken: "J", and the "A" is not typed
                              {"JA<Enter>", true}};
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.keys);
        GameFolder folder;
        WriteFixtureData(folder.path());
        ASSERT_EQ(folder.run(kIntro + NewGameKeys("DORF") + kSaveAndLeave + kQuit).status, 0);
        std::string saved = folder.read("DORF.spl");
        std::string protocol = folder.read("DORF.pkl");
        // A replacing game runs one year more before it is saved.
        std::string keys = kIntro + NewGameKeys("dorf") + answer.keys +
                           (answer.replaces ? kRunYear + kSaveAndLeave : "") + kQuit;
        ProgramRun play = folder.run(keys);
        ASSERT_EQ(play.status, 0) << answer.keys << play.errors;
        EXPECT_GE(FindScreen(play, "UEBERSCHREIBEN? (J/N)"), 0) << answer.keys;
        if (!answer.replaces) {
            EXPECT_EQ(folder.read("DORF.spl"), saved) << answer.keys;
            EXPECT_EQ(folder.read("DORF.pkl"), protocol) << answer.keys;
        } else {
            EXPECT_EQ(DosLines(folder.read("DORF.pkl")).size(), 12u) << answer.keys;
            EXPECT_NE(folder.read("DORF.spl"), saved) << answer.keys;
        }
        // An existing file of another case is that game's file.
        EXPECT_EQ(folder.files(),
                  (std::vector<std::string>{"DORF.pkl", "DORF.plan.json", "DORF.spl", "KESU.DAT",
                                            "KESU.MNU", "KESU.SPR", "KESU.TXT", "printer.txt"}));
    }
}

TEST_F(Played, SavedGameListShowsUpTo38SortedNamesInTwoColumns) {
    for (int count : {0, 19, 20, 40}) {
        SCOPED_TRACE(::testing::Message() << count << " games");
        GameFolder games;
        WriteFixtureData(games.path());
        for (int i = count; i >= 1; --i) {
            char name[16];
            std::snprintf(name, sizeof name, "g%02d.%s", i, i % 2 ? "spl" : "SPL");
            games.write(name, "");
        }
        ProgramRun play = games.run(kIntro + "S" + kQuit);
        ASSERT_EQ(play.status, 0) << play.errors;
        // The main menu waits for its next key with the list shown.
        int list = FindScreen(play, "WAHL:", FindScreen(play, "WAHL:") + 1);
        ASSERT_GE(list, 0);
        const std::string& screen = play.screens[list];
        for (int row = 0; row < 21; ++row) {
            std::string expected(32, ' ');
            for (int column = 0; column < 2; ++column) {
                int entry = column * 19 + row; // entry numbers from 1
                if (row >= 1 && row <= 19 && entry <= std::min(count, 38)) {
                    char name[8];
                    std::snprintf(name, sizeof name, "G%02d", entry);
                    expected.replace(column == 0 ? 2 : 13, 3, name);
                }
            }
            EXPECT_EQ(WindowARow(screen, row), expected) << count << " games, row " << row;
        }
        // The names are drawn in white (colour 3): the picture's cells of the first
        // name hold only black and white, and some white.
        if (count > 0) {
            ASSERT_TRUE(play.pictures[list].has_value());
            int white = 0;
            for (int y = 2 + 8; y < 2 + 16; ++y) {
                for (int x = 62 + 16; x < 62 + 16 + 24; ++x) {
                    int colour = play.pictures[list]->at(x, y);
                    EXPECT_TRUE(colour == 0 || colour == 3) << x << "," << y;
                    white += colour == 3;
                }
            }
            EXPECT_GT(white, 8);
        }
    }
}

TEST(FreeSpaceTest, ShortDiskSkipsTheWritesWithMessage38) {
    struct Case {
        const char* freeBytes;
        const char* keys; // after the intro; "x" answers message 38
        int messages38;
        int protocolLines; // 0: no protocol file
        bool saved;
    };
    const Case cases[] = {
        // below 2048: no protocol at the start, but the first line creates it with its header
        {"1500",
         "NDORF<Enter>x"
         "EJ<Enter>x"
         "E",
         2, 11, false},
        // below 1024: neither the protocol nor its line
        {"1000",
         "NDORF<Enter>xx"
         "EJ<Enter>x"
         "E",
         3, 0, false},
        // below 3000 only: protocol and lines, no saved game
        {"2500",
         "NDORF<Enter>"
         "JJ<Enter>"
         "EJ<Enter>x"
         "E",
         1, 12, false},
        {"3000",
         "NDORF<Enter>"
         "JJ<Enter>"
         "EJ<Enter>"
         "E",
         0, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        GameFolder folder;
        WriteFixtureData(folder.path());
        ProgramRun play = folder.run(kIntro + c.keys, {"--free-space", c.freeBytes});
        ASSERT_EQ(play.status, 0) << c.freeBytes << play.errors;
        int shown = 0;
        for (const std::string& screen : play.screens) {
            shown += WindowERow(screen, 0) == "ZU WENIG PLATZ AUF DER PLATTE          ";
        }
        EXPECT_EQ(shown, c.messages38) << c.freeBytes;
        if (c.protocolLines == 0) {
            EXPECT_FALSE(folder.exists("DORF.pkl")) << c.freeBytes;
        } else {
            std::vector<std::string> lines = DosLines(folder.read("DORF.pkl"));
            EXPECT_EQ(lines.size(), static_cast<std::size_t>(c.protocolLines)) << c.freeBytes;
            EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10),
                      FixtureProtocolHeader());
        }
        EXPECT_EQ(folder.exists("DORF.spl"), c.saved) << c.freeBytes;
    }
}

TEST_F(Played, NewGameOnAShortDiskAppendsToTheOldProtocol) {
    ASSERT_EQ(folder.run(kIntro + NewGameKeys("DORF") + kRunYear + kSaveAndLeave + kQuit).status, 0);
    std::string old = folder.read("DORF.pkl");
    ProgramRun play =
        folder.run(kIntro + NewGameKeys("DORF") + "J<Enter>" + "x" + kSaveAndLeave + "x" + kQuit,
                   {"--free-space", "2047"});
    ASSERT_EQ(play.status, 0) << play.errors;
    std::vector<std::string> lines = DosLines(folder.read("DORF.pkl"));
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(DosText({lines.begin(), lines.begin() + 12}), old);
    EXPECT_EQ(lines[12].substr(0, 8), "       1");
}

TEST_F(Played, PrintMenuPrintsTheNameLineAndTheProtocol) {
    ProgramRun play = folder.run(kIntro + NewGameKeys("DORF") + "D" + "PJ<Enter>" + "BJ<Enter>" + "Z" +
                           kSaveAndLeave + kQuit);
    ASSERT_EQ(play.status, 0) << play.errors;
    std::string protocol;
    for (const std::string& line : DosLines(folder.read("DORF.pkl")))
        protocol += line + "\n";
    std::string nameLine = std::string(33, ' ') + "DORF\n";
    // Item 1, then item 3: the protocol again before the chart's picture.
    EXPECT_EQ(folder.read("printer.txt"), nameLine + protocol + nameLine + protocol);
    EXPECT_TRUE(folder.exists("print-00001.png"));
    EXPECT_FALSE(folder.exists("print-00002.png"));
}

TEST(Print, MissingProtocolPrintsTheNameLineOnly) {
    GameFolder folder;
    WriteFixtureData(folder.path());
    ProgramRun play =
        folder.run(kIntro + "NDORF<Enter>xx" + "D" + "PJ<Enter>" + "Z" + "EJ<Enter>x" + kQuit,
                   {"--free-space", "1000"});
    ASSERT_EQ(play.status, 0) << play.errors;
    EXPECT_FALSE(folder.exists("DORF.pkl"));
    EXPECT_EQ(folder.read("printer.txt"), std::string(33, ' ') + "DORF\n");
}

TEST_F(Played, DamagedSavedGameIsRefusedAndLeftAsItWas) {
    ASSERT_EQ(folder.run(kIntro + NewGameKeys("DORF") + kSaveAndLeave + kQuit).status, 0);
    std::vector<std::string> lines = DosLines(folder.read("DORF.spl"));
    const std::pair<const char*, std::string> damaged[] = {
        {"garbage", "garbage\r\n"},
        {"truncated", DosText({lines.begin(), lines.begin() + 50})},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        folder.write("DORF.spl", bytes);
        std::filesystem::remove(folder.path() / "DORF.pkl");
        ProgramRun play = folder.run(kIntro + ResumeKeys("DORF") + kQuit);
        ASSERT_EQ(play.status, 0) << play.errors;
        EXPECT_EQ(folder.read("DORF.spl"), bytes);
        // The missing protocol is created before the saved game is looked at.
        EXPECT_EQ(folder.read("DORF.pkl"), DosText(FixtureProtocolHeader()));
        // Back in the main menu, not in the year menu.
        EXPECT_EQ(FindScreen(play, "JAHRESMENUE"), -1);
    }
}

TEST_F(Played, NamesPlantedBesideAGameNeitherBlockNorRedirectItsSave) {
    ASSERT_EQ(folder.run(kIntro + NewGameKeys("DORF") + kSaveAndLeave + kQuit).status, 0);
    std::string saved = folder.read("DORF.spl");
    // What a classmate might put where a save once wrote its new file.
    std::filesystem::create_directory(folder.path() / "DORF.spl.new");
    std::ofstream(folder.path() / "victim.txt") << "kept";
    std::filesystem::create_symlink("victim.txt", folder.path() / "DORF.pkl.new");
    ProgramRun play = folder.run(kIntro + ResumeKeys("DORF") + kRunYear + kSaveAndLeave + kQuit);
    EXPECT_EQ(play.status, 0) << play.errors;
    EXPECT_NE(folder.read("DORF.spl"), saved);
    EXPECT_EQ(folder.read("victim.txt"), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "DORF.spl.new"));
}

TEST_F(Played, RefusedNamesStartNothingAndTouchNoFile) {
    std::filesystem::remove("/tmp/x.spl");
    std::filesystem::remove("/tmp/x.pkl");
    std::string keys = kIntro;
    for (const char* name : {"/tmp/x", "a/b", "a*b", "../x", ".spl", "a:b", "a;b"}) {
        keys += NewGameKeys(name) + ResumeKeys(name);
    }
    ProgramRun play = folder.run(keys + kQuit);
    ASSERT_EQ(play.status, 0) << play.errors;
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"KESU.DAT", "KESU.MNU", "KESU.SPR",
                                                        "KESU.TXT", "printer.txt"}));
    EXPECT_FALSE(std::filesystem::exists("/tmp/x.spl"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/x.pkl"));
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "x.pkl"));
    EXPECT_EQ(FindScreen(play, "JAHRESMENUE"), -1);
}

TEST(OptionsTest, OnlyHelpVersionAndTheFrontendOptions) {
    GameFolder folder;
    std::string out;
    EXPECT_EQ(folder.runPlain({"--version"}, out), 0);
    EXPECT_EQ(out, "kesu 2.0\n");
    EXPECT_EQ(folder.runPlain({"--help"}, out), 0);
    EXPECT_NE(out.find("--headless"), std::string::npos);
    EXPECT_NE(out.find("KESU.DAT"), std::string::npos);
    EXPECT_EQ(folder.runPlain({"--no-such-option"}, out), 2);
    EXPECT_EQ(folder.runPlain({"GAME"}, out), 2);
    EXPECT_TRUE(folder.files().empty());
}

TEST(Startup, MissingTextFileEndsBeforeGraphicsWithStatus0) {
    GameFolder folder;
    WriteFixtureData(folder.path());
    std::filesystem::remove(folder.path() / "KESU.TXT");
    ProgramRun play = folder.run(kIntro);
    EXPECT_EQ(play.status, 0) << play.errors;
    ASSERT_FALSE(play.screens.empty());
    EXPECT_NE(play.screens.back().find("KESU.TXT not found."), std::string::npos);
}

TEST(Startup, MissingScenarioStopsTheNewGameWithRuntimeError2) {
    GameFolder folder;
    WriteFixtureData(folder.path());
    std::filesystem::remove(folder.path() / "KESU.DAT");
    ProgramRun play = folder.run(kIntro + NewGameKeys("DORF"));
    EXPECT_EQ(play.status, 2);
    EXPECT_EQ(play.errors.rfind("Runtime error 2 at ", 0), 0u) << play.errors;
}

} // namespace
} // namespace kesu::test
