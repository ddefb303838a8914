// Whole games played headless, with the file checked byte for byte and the screens by
// their text. The figures were worked out with exact rational arithmetic, rounding every
// operation to 64 mantissa bits and every stored value to 24.
#include "harness.h"
#include "morv5/dialogue.h"
#include "runtime/program_stop.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

namespace morv5 {
namespace {

using test::Screen;
using test::ScreenRow;
using test::Script;

// What one PlayGame call leaves behind, copied out so that a test can check it after the machine
// and the folder object have gone out of scope.
struct GameRun {
    std::vector<Screen> screens; // before every key
    Screen last;                 // when the program ended
    std::string file;            // MORV5.DAT
    std::string tunes;           // one letter per tune: H happy, S sad
    int stopStatus = 0;          // 0: the player chose END
    std::string printed;         // the printer spool
};

// Turns the sound log into one letter per tune by reading its lines in groups of three notes. An
// unknown group becomes '?', so a wrong tune shows up in the comparison. One extra or lost note
// shifts all groups after it, and one or two notes left over at the end are dropped.
std::string TunesPlayed(const std::string& log) {
    const std::vector<std::string> notes = testsupport::TextLines(log);
    std::string tunes;
    for (std::size_t i = 0; i + 2 < notes.size(); i += 3) {
        const std::string tune = notes[i] + ";" + notes[i + 1] + ";" + notes[i + 2];
        tunes += tune == "220 5;440 5;660 5" ? 'H' : tune == "50 5;40 5;37 5" ? 'S' : '?';
    }
    return tunes;
}

// Plays one script from start to end in a folder named after the test. The frontend is declared
// outside the inner block because its recorded screens are read after the machine is gone. The
// sound log and the printer spool are read only after that block too, when the machine that writes
// them has been destroyed.
GameRun PlayGame(const Script& script, const std::string& name) {
    testsupport::ScratchFolder folder("morv5_" + name);
    GameRun run;
    test::RecordingFrontend frontend(platform::parseKeyScript(script.text));
    {
        platform::MachineOptions options;
        options.soundLog = (folder.path() / "sound.log").string();
        options.printerSpool = (folder.path() / "printer.txt").string();
        platform::Machine machine(frontend, options);
        platform::CurrentMachine current(machine);
        try {
            RunMorv5(machine, folder.path().string());
        } catch (const runtime::ProgramStop& stop) {
            // A stop is kept as a result and not passed on, so the screen and the files of a
            // stopped program can be checked as well. Without a stop the status stays 0.
            run.stopStatus = stop.status();
        }
        // The last screen has to be taken here, while the machine still exists.
        run.last = machine.screenText();
    }
    run.screens = frontend.screens;
    run.file = testsupport::FileBytes(folder.path() / "MORV5.DAT");
    run.tunes = TunesPlayed(testsupport::FileBytes(folder.path() / "sound.log"));
    run.printed = testsupport::FileBytes(folder.path() / "printer.txt");
    return run;
}

// Builds the whole expected file: a title of 26 characters, a heading of 78 and the given lines,
// each ended by CR LF. That makes 28 + 80 bytes before the first year and 80 more for each line of
// normal width.
std::string DosText(std::initializer_list<std::string> lines) {
    std::string out =
        "SYSTEMS SIMULATION RESULTS\r\n"
        "YY DEC INC POP  FOODPY    LAND   LANDC  CROPTH  CROPAL   CLOSS   STOCK   LANDP\r\n";
    for (const auto& line : lines)
        out += line + "\r\n";
    return out;
}

// The first report comes before any question is answered, so each game that gets past the start
// prompts has this line. The harvest is 35.00 ha x 0.70 = 24.50 t.
const std::string kYear1 =
    " 1   0   5 105   20.00  100.00   35.00    0.70   24.50    0.00   24.50    1.00";
// The line for the replies 0, 0, 21, 30 given after the first report. Cultivating takes 0.1 t of
// seed per ha, so the stock is 24.50 - 21.00 - 3.00 + 27.00 - 3.89 = 23.61.
const std::string kYear2 =
    " 2   0   3 108   21.00  100.00   30.00    0.90   27.00    3.89   23.61    1.00";
// The replies 0, 0, 21, 20 lead here: 23.61 - 21.00 - 2.00 + 20.00 - 3.70 = 16.91.
const std::string kYear3 =
    " 3   3   3 108   21.00  100.00   20.00    1.00   20.00    3.70   16.91    1.00";
const std::string kEndMenuPrompt = " REIGN OVER  (E)ND, (P)RINT, (R)UN AGAIN ---->             ?";
const std::string kLandNotice3 =
    "PLEASE REMEMBER  YOU HAVE ONLY  110.00 HA LAND  (MAX 60% FOR AGR)";

// Replies year by year; a refused reply is followed by the next one for the same question.
struct FullGame {
    Script script;
    // Each number is the key index of a reply, and so also the index of the screen the player saw
    // before typing it. The replies given after report N lead to report N + 1.
    int hints, ready, buy1, buy2again, food2, caution2, cult3again, cult4again, report6, end;
    FullGame() {
        auto& s = script;
        hints = s.Reply("");
        ready = s.Reply("");
        buy1 = s.Reply("0"), s.Reply("0"), s.Reply("21"), s.Reply("30"), s.Reply("");
        s.Reply("30"); // refused: 23.61 t of corn only
        // Land costs LANDP tons per ha, here 1.00, so 10 ha leave 13.61 t. Having bought land, the
        // player is not asked about rent, and the next reply goes to the food question.
        buy2again = s.Reply("10");
        // 22 t is more than the 13.61 t left after buying. The 10 t given next leave 3.61 t for
        // seed.
        s.Reply("22"); // refused
        food2 = s.Reply("10");
        // 70 ha is over 60% of 110 ha, which is 66. 40 ha would need 4.0 t of seed with 3.61 t
        // left. 30 ha needs 3.0 t and passes.
        s.Reply("70"), s.Reply("40"), s.Reply("30"); // land, seed, then taken
        // One ton feeds 5 people, so 10 t feed 50 of the 108.
        caution2 = s.Reply("");                      // 58 of 108 emigrate
        s.Reply("");
        // 70 ha breaks the 66 ha land limit, then 50 ha needs more workers than the 42 there are.
        // Both notices go to the same row, which the workers notice test relies on.
        s.Reply("0"), s.Reply("0"), s.Reply("15"), s.Reply("70"), s.Reply("50");
        cult3again = s.Reply("30");
        s.Reply("");
        // 62 ha is within the land limit of 66 but over the 61 workers, so here the workers notice
        // comes alone.
        s.Reply("0"), s.Reply("0"), s.Reply("22"), s.Reply("62");
        cult4again = s.Reply("30");
        s.Reply("");
        // Giving up 20 ha at 1.10 t each brings in 22 t: 27.19 + 22.00 - 20.00 - 4.00 + 30.22 -
        // 5.08 = 50.33, the stock of report 6.
        s.Reply("0"), s.Reply("20"), s.Reply("20"), s.Reply("40"), s.Reply("");
        report6 = s.Reply("0");
        // With 90 ha left the land limit is 54, so 60 ha is refused and 40 ha taken.
        s.Reply("0"), s.Reply("20"), s.Reply("60"), s.Reply("40"), s.Reply("");
        for (int year = 7; year <= 9; ++year)
            s.Reply("0"), s.Reply("0"), s.Reply("20"), s.Reply("40"), s.Reply("");
        end = s.Reply("E");
    }
};

// Plays the long game once and lets all tests of the suite read the same result. The tests must
// not change it, or their outcome would depend on the order they run in.
struct FullGameTest : ::testing::Test {
    static void SetUpTestSuite() {
        game = new FullGame;
        // The game comes first because the run needs its script.
        run = new GameRun(PlayGame(game->script, "full"));
    }
    static void TearDownTestSuite() {
        delete run;
        delete game;
    }
    static FullGame* game;
    static GameRun* run;
    // Uses at(), so a game that ended too early gives an exception here and not a read past the
    // recorded screens.
    const Screen& ScreenAtKey(int key) { return run->screens.at(static_cast<std::size_t>(key)); }
};
FullGame* FullGameTest::game = nullptr;
GameRun* FullGameTest::run = nullptr;

TEST_F(FullGameTest, ResultsFileByteForByte) {
    ASSERT_EQ(run->stopStatus, 0);
    EXPECT_EQ(
        run->file,
        DosText(
            {kYear1, kYear2,
             " 3  58   3  53   10.00  110.00   30.00    0.93   27.82    5.15   23.28    1.10",
             " 4   0  23  76   15.00  110.00   30.00    0.93   27.82    4.61   28.49    1.10",
             " 5   0  36 112   22.00  110.00   30.00    0.93   27.82    4.12   27.19    1.10",
             " 6  12  53 101   20.00   90.00   40.00    0.76   30.22    5.08   50.33    0.90",
             " 7   1  54 101   20.00   90.00   40.00    0.76   30.22    5.36   51.19    0.90",
             " 8   1  56 102   20.00   90.00   40.00    0.76   30.22    4.74   52.67    0.90",
             " 9   2  57 157   20.00   90.00   40.00    0.76   30.22    5.40   53.50    0.90",
             "10  57  59 159   20.00   90.00   40.00    0.76   30.22    4.54   55.18    0.90"}));
    // One screen is recorded per key, so equal counts show that the program waited for each key of
    // the script and left none unread.
    EXPECT_EQ(static_cast<int>(run->screens.size()), game->script.keys);
}

TEST_F(FullGameTest, HintsScreenAndStartPrompts) {
    const Screen& hints = ScreenAtKey(game->hints);
    EXPECT_EQ(ScreenRow(hints, 1), "");
    EXPECT_EQ(ScreenRow(hints, 2),
              " M O R V 5  (SYSTEMS SIMULATION)                VILLAGE TEAM V2.0");
    EXPECT_EQ(ScreenRow(hints, 8),
              " THE 4 DECISIONS ARE: BUY LAND, RENT LAND, FOOD DISTRIBUTION, LAND CULTIVATION.");
    EXPECT_EQ(ScreenRow(hints, 17),
              "   2) IF YOU GIVE NO OR LESS CORN TO THE PEOPLE, THEY WILL EMIGRATE.");
    EXPECT_EQ(ScreenRow(hints, 18), "");
    EXPECT_EQ(ScreenRow(hints, 19), " READ THE TEXT AND THEN PRESS <ENTER>?");
    EXPECT_EQ(ScreenRow(hints, 20), "");
    const Screen& ready = ScreenAtKey(game->ready);
    EXPECT_EQ(ScreenRow(ready, 20), " PLEASE NOTICE THE HINT !!");
    EXPECT_EQ(ScreenRow(ready, 21), " ARE YOU READY TO START ?     <ENTER>?");
}

TEST_F(FullGameTest, FirstReportHasNoHistoryColumn) {
    const Screen& s = ScreenAtKey(game->buy1);
    EXPECT_EQ(ScreenRow(s, 1), " VILLAGE GOVERNMENT              (10 YEARS)");
    EXPECT_EQ(
        ScreenRow(s, 2), " " + std::string() + [] {
            // The shade character takes several bytes in UTF-8, so it is repeated as a string. The
            // fill constructor of std::string repeats a single char only.
            std::string shade;
            for (int i = 0; i < 42; ++i)
                shade += "▓";
            return shade;
        }());
    EXPECT_EQ(ScreenRow(s, 3), " REPORT ON YEAR                   :       1");
    EXPECT_EQ(ScreenRow(s, 6), " TOTAL POPULATION                 :     105");
    EXPECT_EQ(ScreenRow(s, 10), " CORN HARVEST           (TONS/HA) :    0.70");
    EXPECT_EQ(ScreenRow(s, 16), " METHODS FOR CURRENT YEAR         :       2");
    EXPECT_EQ(ScreenRow(s, 17), " 1. HOW MANY HA OF LAND DO YOU WANT TO  B U Y .........?");
    std::string light;
    for (int i = 0; i < 78; ++i)
        light += "░";
    EXPECT_EQ(ScreenRow(s, 23), " " + light);
}

TEST_F(FullGameTest, SecondReportShowsYearOneInTheHistoryColumn) {
    // The refused reply "30" is three keys long with its Enter, so three keys back is the screen
    // before its first digit.
    const Screen& s = ScreenAtKey(game->buy2again - 3); // the first buy question of year 2
    EXPECT_EQ(ScreenRow(s, 1),
              " VILLAGE GOVERNMENT              (10 YEARS)                          HISTORY");
    // The first 43 characters hold the label and the current year's value. The history value ends
    // 33 columns further on.
    EXPECT_EQ(ScreenRow(s, 3).substr(43), std::string(26, ' ') + "      1");
    EXPECT_EQ(ScreenRow(s, 5),
              " POPULATION INCREASE<IMMIGRATION> :       3" + std::string(26, ' ') + "      5");
    EXPECT_EQ(ScreenRow(s, 12),
              " POST HARVEST LOSS         (TONS) :    3.89" + std::string(26, ' ') + "   0.00");
    EXPECT_EQ(ScreenRow(s, 13),
              " CORN STOCK                (TONS) :   23.61" + std::string(26, ' ') + "  24.50");
}

TEST_F(FullGameTest, RefusalNoticeStaysWhileTheQuestionIsAskedAgain) {
    const Screen& s = ScreenAtKey(game->buy2again);
    EXPECT_EQ(ScreenRow(s, 17), " 1. HOW MANY HA OF LAND DO YOU WANT TO  B U Y .........?");
    EXPECT_EQ(ScreenRow(s, 24), " PLEASE REMEMBER  YOU HAVE ONLY   23.61 TONS OF CORN AVAILABLE");
    // Buying 10 ha skipped the rent question: its row stays empty.
    const Screen& food = ScreenAtKey(game->food2 - 3);
    EXPECT_EQ(ScreenRow(food, 18), "");
    EXPECT_EQ(ScreenRow(food, 19), " 3. HOW MANY TONS OF CORN DO YOU WANT TO");
    EXPECT_EQ(ScreenRow(food, 20), "    GIVE TO THE PEOPLE IN THE CURRENT YEAR ............?");
}

TEST_F(FullGameTest, CautionNotices) {
    const Screen& s = ScreenAtKey(game->caution2);
    // The notice covers the light-shade line up to column 66, the prompt columns 76 to 78.
    std::string shade9;
    for (int i = 0; i < 9; ++i)
        shade9 += "░";
    // The notice text has 43 characters and the 23 blanks fill it up to column 66. Nine shades
    // then reach column 75, and one is left in column 79 after the prompt.
    EXPECT_EQ(ScreenRow(s, 23), " YOU LET  58 PEOPLE EMIGRATE IN ONLY 1 YEAR" +
                                    std::string(23, ' ') + shade9 + " ? ░");
    EXPECT_EQ(ScreenRow(s, 24), " BE CAUTIOUS ON ATTEMPTS UPON YOUR LIFE.");
    const Screen& yearEnd = ScreenAtKey(game->caution2 + 1);
    EXPECT_EQ(ScreenRow(yearEnd, 24),
              " SIMULATION YEAR O.K.----------> PRESS <ENTER> FOR NEXT REPORT       ?");
}

TEST_F(FullGameTest, WorkersNoticeBlanksOnly59CellsOfALongerNotice) {
    const Screen& s = ScreenAtKey(game->cult3again);
    // The leading blank and 59 cells make 60 columns. From column 61 on the older land notice
    // still shows its last six characters, "R AGR)".
    EXPECT_EQ(ScreenRow(s, 24), " ONLY  42 WORKERS AVAILABLE FOR CULTIVATION  REPEAT" +
                                    std::string(9, ' ') + kLandNotice3.substr(59));
    // No land refusal came before this one in year 4, so nothing is left over behind the text.
    EXPECT_EQ(ScreenRow(ScreenAtKey(game->cult4again), 24),
              " ONLY  61 WORKERS AVAILABLE FOR CULTIVATION  REPEAT");
}

TEST_F(FullGameTest, DiseaseLineOnRow24) {
    const Screen& s = ScreenAtKey(game->report6);
    EXPECT_EQ(ScreenRow(s, 3),
              " REPORT ON YEAR                   :       6" + std::string(26, ' ') + "      5");
    EXPECT_EQ(ScreenRow(s, 24),
              " A TERRIBLE DISEASE CAUSED A LOSS OF ONE THIRD OF THE POPULATION.");
}

TEST_F(FullGameTest, TenthReportIsFollowedByTheConclusion) {
    const Screen& s = ScreenAtKey(game->end);
    EXPECT_EQ(ScreenRow(s, 3).substr(0, 43), " REPORT ON YEAR                   :      10");
    EXPECT_EQ(ScreenRow(s, 16), " CONCLUSION OF LEADERSHIP:");
    EXPECT_EQ(ScreenRow(s, 17), " YOUR POPULATION CHANGED FROM  100 TO  159 PEOPLE BUT");
    // The sum of the DEC column: 58 + 12 + 1 + 1 + 2 + 57 = 131.
    EXPECT_EQ(ScreenRow(s, 18), " A TOTAL OF  131 PEOPLE LEFT YOUR AREA DURING YOUR REIGN");
    // 100 ha are one square kilometre, so 90 ha are 0.9. The printed 159 would give 176.7, so the
    // figure shows that the density is worked out from the unrounded population.
    EXPECT_EQ(ScreenRow(s, 19), " AT THE BEGINNING YOU HAD 100.0 INH/SQKM NOW 176.9 INH/SQKM");
    EXPECT_EQ(ScreenRow(s, 20), " YOU ENJOYED A WONDERFULL REIGN !!!");
    EXPECT_EQ(ScreenRow(s, 21), " BELMOR COULD NOT HAVE DONE IT ANY BETTER !");
    EXPECT_EQ(ScreenRow(s, 22), "");
    // The end menu prompt overwrites the light-shade line only as far as it reaches.
    std::string tail;
    for (int i = 0; i < 18; ++i)
        tail += "░";
    // The prompt is 60 characters and one blank follows it, so 18 shades are left up to column 79.
    EXPECT_EQ(ScreenRow(s, 23), kEndMenuPrompt + " " + tail);
}

TEST_F(FullGameTest, TunesPlayed) {
    // Year 1 happy; year 2 four refusals and the caution warning (two tunes); year 3 a land
    // refusal; years 4 and 5 happy (a workers notice alone plays no tune); year 6 a land
    // refusal; years 7 to 9 happy; the wonderful reign four happy tunes.
    EXPECT_EQ(run->tunes, "H"
                          "SSSSSS"
                          "S"
                          "HH"
                          "S"
                          "HHH"
                          "HHHH");
}

// Two full years, then a negative reply to the first question after report 3. The second year
// cultivates only 20 ha because 30 ha would need 3.0 t of seed.
Script AbortAfterReport3() {
    Script s;
    s.Reply(""), s.Reply("");
    s.Reply("0"), s.Reply("0"), s.Reply("21"), s.Reply("30"), s.Reply("");
    s.Reply("0"), s.Reply("0"), s.Reply("21"), s.Reply("20"), s.Reply(""); // 2.61 t left
    s.Reply("-1");
    return s;
}

TEST(GameTest, AbortedGameLeavesFiveLines) {
    Script s = AbortAfterReport3();
    const int end = s.Reply("e");
    const GameRun run = PlayGame(s, "abort");
    ASSERT_EQ(run.stopStatus, 0);
    EXPECT_EQ(run.file, DosText({kYear1, kYear2, kYear3}));
    const Screen& menu = run.screens.at(static_cast<std::size_t>(end));
    // The question was asked on row 17. The screen has scrolled up by one row since then.
    EXPECT_EQ(ScreenRow(menu, 16), " 1. HOW MANY HA OF LAND DO YOU WANT TO  B U Y .........? -1");
    EXPECT_EQ(ScreenRow(menu, 23), " YOU CANNOT DO THAT WITH ME. TAKE ANOTHER COMPUTER !");
    EXPECT_EQ(ScreenRow(menu, 24), kEndMenuPrompt);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(ScreenRow(menu, row).find("CONCLUSION"), std::string::npos);
    EXPECT_EQ(run.tunes, "HH"); // the aborted year plays none
}

TEST(GameTest, ANegativeReplyToAnyQuestionEndsTheGame) {
    // The replies before the last one in each set are acceptable, so the negative number meets a
    // different question each time. The set's size is the number of that question and labels a
    // failure. The last set checks that even a very small negative number counts.
    const std::vector<std::vector<std::string>> replies = {
        {"-1"}, {"0", "-0.5"}, {"0", "0", "-21"}, {"0", "0", "21", "-1E-3"}};
    for (const auto& game : replies) {
        Script s;
        s.Reply(""), s.Reply("");
        for (const auto& reply : game)
            s.Reply(reply);
        const int end = s.Reply("E");
        const GameRun run = PlayGame(s, "negative");
        ASSERT_EQ(run.stopStatus, 0) << game.size();
        EXPECT_EQ(run.file, DosText({kYear1})) << game.size();
        const Screen& menu = run.screens.at(static_cast<std::size_t>(end));
        EXPECT_EQ(ScreenRow(menu, 23), " YOU CANNOT DO THAT WITH ME. TAKE ANOTHER COMPUTER !")
            << game.size();
        EXPECT_EQ(ScreenRow(menu, 24), kEndMenuPrompt) << game.size();
        EXPECT_EQ(run.tunes, "") << game.size();
    }
}

TEST(GameTest, TableFromTheEndMenu) {
    Script s = AbortAfterReport3();
    s.Reply("P");
    // Added to the text without counting it in keys: no screen is expected for this key, and
    // counting it would shift the index of each later reply.
    s.text += "<PrtSc>";           // the Print key the table screen tells of
    const int other = s.Reply(""); // the table waits for Enter
    s.Reply("X");
    s.Reply("");
    // Leading blanks and a small letter are accepted, as are whole words such as "END" below.
    const int again = s.Reply("  p");
    const int back = s.Reply("");
    s.Reply("END");
    const GameRun run = PlayGame(s, "table");
    ASSERT_EQ(run.stopStatus, 0);
    const Screen& table = run.screens.at(static_cast<std::size_t>(other));
    EXPECT_EQ(ScreenRow(table, 1), "SYSTEMS SIMULATION RESULTS");
    EXPECT_EQ(ScreenRow(table, 3), kYear1);
    EXPECT_EQ(ScreenRow(table, 5), kYear3);
    EXPECT_EQ(ScreenRow(table, 6), "");
    EXPECT_EQ(ScreenRow(table, 7), " THIS TABLE IS STORED IN THE FILE MORV5.DAT");
    EXPECT_EQ(ScreenRow(table, 8), " IF A PRINTER IS CONNECTED AND ON-LINE:");
    EXPECT_EQ(ScreenRow(table, 9), " USE THE <PRINT> KEY TO PRINT THIS SCREEN");
    EXPECT_EQ(ScreenRow(table, 10), " OTHERWISE <ENTER> KEY TO CONTINUE.          ?");
    EXPECT_EQ(ScreenRow(table, 11), "");
    // "X" and the empty reply ask again; " p" shows the same table again.
    const Screen& asked = run.screens.at(static_cast<std::size_t>(again));
    // Each refused reply leaves its prompt standing, and the new one goes on the next row. Row 13
    // is the prompt still waiting for "  p".
    EXPECT_EQ(ScreenRow(asked, 11), kEndMenuPrompt + " X");
    EXPECT_EQ(ScreenRow(asked, 12), kEndMenuPrompt);
    EXPECT_EQ(ScreenRow(asked, 13), kEndMenuPrompt);
    const Screen& second = run.screens.at(static_cast<std::size_t>(back));
    for (int row = 1; row <= 9; ++row)
        EXPECT_EQ(ScreenRow(second, row), ScreenRow(table, row)) << row;
    // Title, heading and three years. Showing the table twice has not changed the file.
    EXPECT_EQ(run.file.size(), 28u + 80u + 3u * 80u);
    EXPECT_NE(run.printed.find("SYSTEMS SIMULATION RESULTS"), std::string::npos);
    EXPECT_NE(run.printed.find(kYear3), std::string::npos);
    EXPECT_NE(run.printed.find(" USE THE <PRINT> KEY TO PRINT THIS SCREEN"), std::string::npos);
}

TEST(GameTest, FailureByEmigration) {
    Script s;
    s.Reply(""), s.Reply("");
    // The reply of 30 ha is still taken, and the game ends before a second report, so the file
    // keeps only year 1.
    s.Reply("0"), s.Reply("0"), s.Reply("1"), s.Reply("30"); // 5 fed, 100 of 105 leave
    const int end = s.Reply("E");
    const GameRun run = PlayGame(s, "failure");
    ASSERT_EQ(run.stopStatus, 0);
    EXPECT_EQ(run.file, DosText({kYear1}));
    const Screen& menu = run.screens.at(static_cast<std::size_t>(end));
    std::string tail;
    for (int i = 0; i < 13; ++i)
        tail += "░";
    // The notice is blank up to column 66 and no prompt follows, so 13 shades reach column 79.
    EXPECT_EQ(ScreenRow(menu, 20),
              " YOU LET 100 PEOPLE EMIGRATE IN ONLY 1 YEAR" + std::string(23, ' ') + tail);
    EXPECT_EQ(ScreenRow(menu, 21),
              " BECAUSE OF YOUR MISERABLE PERFORMANCE YOU WILL NOT ONLY BE REMOVED FROM");
    EXPECT_EQ(ScreenRow(menu, 22),
              " YOUR OFFICE, BUT YOU HAVE ALSO BEEN DECLARED <FAILURE OF THE YEAR>");
    EXPECT_EQ(ScreenRow(menu, 23), "");
    EXPECT_EQ(ScreenRow(menu, 24), kEndMenuPrompt);
    EXPECT_EQ(run.tunes, "SSSS");
}

TEST(GameTest, RunAgainStartsAFreshFileAndContinuesTheChance) {
    Script s;
    s.Reply(""), s.Reply("");
    s.Reply("0"), s.Reply("0"), s.Reply("21"), s.Reply("30"), s.Reply("");
    s.Reply("-1");
    const int hints = s.Reply("RUN");
    const int buy = s.Reply("");
    s.Reply("0"), s.Reply("0"), s.Reply("21"), s.Reply("30"), s.Reply("");
    s.Reply("-1");
    s.Reply("E");
    const GameRun run = PlayGame(s, "again");
    ASSERT_EQ(run.stopStatus, 0);
    // "RUN" and its Enter are four keys, so this is the screen before the next reply.
    const Screen& again = run.screens.at(static_cast<std::size_t>(hints + 4));
    EXPECT_EQ(ScreenRow(again, 2),
              " M O R V 5  (SYSTEMS SIMULATION)                VILLAGE TEAM V2.0");
    EXPECT_EQ(ScreenRow(again, 19), " READ THE TEXT AND THEN PRESS <ENTER>?");
    // Without the notice and the ready prompt the first report follows at once.
    EXPECT_EQ(ScreenRow(run.screens.at(static_cast<std::size_t>(buy + 1)), 17),
              " 1. HOW MANY HA OF LAND DO YOU WANT TO  B U Y .........?");
    // The second game's first loss draws the second chance number, 0.2017.
    EXPECT_EQ(
        run.file,
        DosText(
            {kYear1,
             " 2   0   3 108   21.00  100.00   30.00    0.90   27.00    5.00   22.50    1.00"}));
}

TEST(GameTest, UsedUpKeyScriptStopsTheProgram) {
    Script s;
    s.Reply("");
    const GameRun run = PlayGame(s, "stop");
    // The only key answers the hints screen, and the program stops when the next prompt finds no
    // key.
    EXPECT_EQ(run.stopStatus, 97);
    EXPECT_EQ(run.file, DosText({})); // the file was made before the first prompt
}

} // namespace
} // namespace morv5
