// Text blocks, menus and messages on the screen, and the keys that choose and answer.
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"
#include "screen_fixture.h"

#include "platform/recognise.h"

#include <gtest/gtest.h>

#include <utility>

namespace kesu {
namespace {

using test::DosText;
using test::ExtendedPress;

// Screen origins of the three windows with their columns and rows. The helpers read the whole
// frame, so a row can be checked whichever window is selected.
const platform::TextGrid kGridM{2, 2, 7, 21}, kGridA{62, 2, 32, 21}, kGridE{2, 176, 39, 2};

// Three entries make one message: its number and two lines, empty when unused. Message 1 supplies
// the yes letter J, and the blanks after "Wirklich?" are there to be left out of the input column.
const std::string kMessages = DosText({"_001", "J", "N", "_002", "Ihre Wahl:", "", "_003",
                                       "Weiter mit der Leertaste", "", "_005", "Wirklich?  ", ""});

class ScreenTest : public ::testing::Test {
  protected:
    // The message table belongs to the process, not to the machine, so it is read anew for each
    // test and replaces what an earlier test left.
    explicit ScreenTest(std::string_view keys = {}, std::vector<test::TypedKey> more = {})
        : screen_(test::ScriptSteps(keys, std::move(more))) {
        DosTextReader in(kMessages, "KESU.SPR");
        readMessages(in);
        InitScreen();
        DrawFrame();
    }
    std::string GridRow(const platform::TextGrid& grid, int row) {
        return platform::recogniseRowText(screen_.graphics().frame(), grid, row);
    }
    platform::RecognisedCell CellAt(const platform::TextGrid& grid, int column, int row) {
        return platform::recogniseCell(screen_.graphics().frame(), grid.left + 8 * column,
                                       grid.top + 8 * row);
    }
    test::HeadlessScreen screen_;
};

void ReadMessageText(const std::string& text) {
    DosTextReader in(text, "KESU.SPR");
    readMessages(in);
}

std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

class TextBlockScreen : public ScreenTest {};

TEST_F(TextBlockScreen, LinesStandOnRows0To20AndThe33rdCharacterIsNotDrawn) {
    std::string text = "_000003\r\n";
    for (int i = 1; i <= 20; ++i)
        text += "Zeile " + std::to_string(i) + "\r\n";
    // The 33rd character, X, would start at x = 8 * 32 = 256. That is the last of the 257 pixel
    // columns of window A (screen x 62 to 318), so clipping alone would let a sliver of it show.
    text += "12345678901234567890123456789012X-rest\r\n";
    DosTextReader in(text);
    readTextBlocks(in);
    SelectWindow('a');
    screen_.graphics().outTextXY(0, 0, "Alt");
    ShowTextBlock(3);
    EXPECT_EQ(GridRow(kGridA, 0), Pad("Zeile 1", 32));
    EXPECT_EQ(GridRow(kGridA, 19), Pad("Zeile 20", 32));
    EXPECT_EQ(GridRow(kGridA, 20), "12345678901234567890123456789012");
    EXPECT_EQ(screen_.graphics().getPixel(256, 160), 0);   // no part of the X in window A
    EXPECT_EQ(screen_.graphics().frame().at(319, 165), 3); // the frame is untouched
    EXPECT_EQ(CellAt(kGridA, 0, 0).colour, 3);
    EXPECT_EQ(currentWindow, 'a');
}

TEST_F(TextBlockScreen, ABlockTheFileDoesNotSupplyIsAClearedWindow) {
    DosTextReader in(DosText({"_000001", "Nur eins"}));
    readTextBlocks(in);
    SelectWindow('A');
    // Old text on row 0 makes the clearing visible, since a block without lines draws nothing over
    // it.
    screen_.graphics().outTextXY(0, 0, "Alt");
    ShowTextBlock(2);
    for (int r = 0; r < 21; ++r)
        EXPECT_EQ(GridRow(kGridA, r), std::string(32, ' ')) << r;
    ShowTextBlock(4711);
    EXPECT_EQ(GridRow(kGridA, 0), std::string(32, ' '));
}

class MenuScreen : public ScreenTest {
  protected:
    explicit MenuScreen(std::string_view keys = {}, std::vector<test::TypedKey> more = {})
        : ScreenTest(keys, std::move(more)) {
        // Item numbers are the places in this list: Status, Spielen, Sichern and Speicher-voll,
        // all with S, are 1, 3, 4 and 7, and the empty ones are 2, 9 and 10. Menu 2 has a number
        // line but no items.
        DosTextReader in(DosText({"_000003", "Status", "", "Spielen", "Sichern", "\x8enderungen",
                                  "klein", "Speicher-voll", "Hilfe", "", "", "_000002"}));
        readMenus(in);
    }
};

TEST_F(MenuScreen, ItemsOnEverySecondRowWithTheKeyInColour2) {
    ShowMenu(3);
    // Item i stands on row 2 * i, so Spielen, item 3, is on row 6. Names are cut to the 7 columns
    // of window M.
    EXPECT_EQ(GridRow(kGridM, 0), std::string(7, ' '));
    EXPECT_EQ(GridRow(kGridM, 2), "Status ");
    EXPECT_EQ(GridRow(kGridM, 4), std::string(7, ' '));
    EXPECT_EQ(GridRow(kGridM, 6), "Spielen");
    EXPECT_EQ(GridRow(kGridM, 10), "\xc3\x84nderun"); // Ä as UTF-8
    EXPECT_EQ(GridRow(kGridM, 14), "Speiche");
    EXPECT_EQ(GridRow(kGridM, 16), "Hilfe  ");
    EXPECT_EQ(GridRow(kGridM, 18), std::string(7, ' '));
    EXPECT_EQ(CellAt(kGridM, 0, 2).colour, 2);
    EXPECT_EQ(CellAt(kGridM, 1, 2).colour, 3);
    // Drawing the key letters leaves colour 2 set, so code that draws afterwards in colour 3 must
    // set it, as ShowTextBlock does.
    EXPECT_EQ(screen_.graphics().color(), 2);
}

TEST_F(MenuScreen, AnEmptyMenuClearsWindowM) {
    ShowMenu(3);
    ShowMenu(2);
    for (int r = 0; r < 21; ++r)
        EXPECT_EQ(GridRow(kGridM, r), std::string(7, ' ')) << r;
}

class MenuKeys : public MenuScreen {
  protected:
    // The calls of the test share this script: the first takes x, cursor-up and s, the second
    // 0x84, the third k and the blank, and ReadMenuKey the last S.
    MenuKeys()
        : MenuScreen("x", {ExtendedPress(72),
                           {false, 's'},
                           {false, 0x84},
                           {false, 'k'},
                           {false, ' '},
                           {false, 'S'}}) {}
};

TEST_F(MenuKeys, ChoosingByTheFirstCharacterTheLastOfTwoWinsUmlautsAndCursorKeys) {
    // x chooses nothing, nor does the cursor-up key (0 and the code of H, not
    // Hilfe); s chooses the second of the items beginning with S.
    EXPECT_EQ(ChooseMenuItem(3), 7);
    EXPECT_EQ(GridRow(kGridE, 0), Pad("Ihre Wahl:s", 39));
    EXPECT_EQ(ChooseMenuItem(3), 5); // ä chooses Änderungen
    // k is upper-cased to K, which the lower-case item "klein" never equals;
    // the blank chooses the blank item 2.
    EXPECT_EQ(ChooseMenuItem(3), 2);
    EXPECT_EQ(ReadMenuKey(), 'S'); // returned as read
    EXPECT_EQ(CellAt(kGridE, 10, 0).code, 'S');
    EXPECT_EQ(CellAt(kGridE, 10, 0).colour, 3);
}

class MessageScreen : public ScreenTest {
  protected:
    explicit MessageScreen(std::string_view keys = {}) : ScreenTest(keys) {}
};

TEST_F(MessageScreen, AllOfTheLinesUpToLineCountInWindowE) {
    // Message 36 begins with an empty line that still counts, which puts "Schulden!" on row 1.
    // Message 38 has 45 characters, of which the 39 columns of the window show the first 39, up to
    // the Z.
    DosTextReader in(DosText({"_017", "Spiel gibt es schon.", "Ersetzen? ", "_036", "", "Schulden!",
                              "_038", "Eine Meldung mit genau f\x81nfundvierzig Zeichen", ""}));
    readMessages(in);
    ShowMessage(17);
    EXPECT_EQ(GridRow(kGridE, 0), Pad("Spiel gibt es schon.", 39));
    EXPECT_EQ(GridRow(kGridE, 1), Pad("Ersetzen?", 39));
    ShowMessage(36);
    EXPECT_EQ(GridRow(kGridE, 0), std::string(39, ' '));
    EXPECT_EQ(GridRow(kGridE, 1), Pad("Schulden!", 39));
    ShowMessage(38);
    EXPECT_EQ(GridRow(kGridE, 0), "Eine Meldung mit genau f\xc3\xbcnfundvierzig Z");
    ShowMessage(12); // not in the file
    EXPECT_EQ(GridRow(kGridE, 0), std::string(39, ' '));
}

TEST_F(MessageScreen, AnAnswerStandsInTheCellAfterTheLastNonBlankOfTheLastLine) {
    // Leading blanks count and trailing ones do not: two blanks and "Ersetzen?" end after 11
    // characters, so x = 88, and the second line gives y = 8 * (2 - 1) = 8.
    ReadMessageText(DosText({"_006", "Name:     ", "", "_017", "Spiel gibt es.", "  Ersetzen?  "}));
    EXPECT_EQ(MessageInputPosition(6).x, 40);
    EXPECT_EQ(MessageInputPosition(6).y, 0);
    EXPECT_EQ(MessageInputPosition(17).x, 88);
    EXPECT_EQ(MessageInputPosition(17).y, 8);
}

class ConfirmKeys : public MessageScreen {
  protected:
    // Each round takes a menu key, then the answer up to Enter: 4 and j, then 4 and nein, of which
    // the limit of one character keeps the n.
    ConfirmKeys() : MessageScreen("4j\r4nein\r") {}
};

TEST_F(ConfirmKeys, TheQuestionStandsBelowThePromptAndTakesOneCharacter) {
    DosTextReader in(DosText({"_000003", "1", "2", "3", "4", "", "", "", "", "", ""}));
    readMenus(in);
    EXPECT_EQ(ChooseMenuItem(3), 4);
    EXPECT_TRUE(ConfirmAction());
    EXPECT_EQ(GridRow(kGridE, 0), Pad("Ihre Wahl:4", 39));
    EXPECT_EQ(GridRow(kGridE, 1), Pad("Wirklich?j", 39));
    EXPECT_EQ(ChooseMenuItem(3), 4);
    EXPECT_FALSE(ConfirmAction()); // "n", the rest of "nein" is ignored
    EXPECT_EQ(GridRow(kGridE, 1), Pad("Wirklich?n", 39));
}

class InputKeys : public MessageScreen {
  protected:
    // hans and the first Enter go to InputLine; WaitSpace takes a, b and the blank; the second
    // Enter and z must still be waiting afterwards.
    InputKeys() : MessageScreen("hans\rab \rz") {}
};

TEST_F(InputKeys, InputLineTypesAfterTheMessageAndWaitSpaceIgnoresOtherKeys) {
    // Reading replaces the whole table, so the standard messages are passed again together with
    // message 6; WaitSpace needs message 3.
    DosTextReader in(kMessages + DosText({"_006", "Name:      ", ""}));
    readMessages(in);
    ShowMessage(6);
    EXPECT_EQ(InputLine(6, 8), "hans");
    EXPECT_EQ(GridRow(kGridE, 0), Pad("Name:hans", 39));
    WaitSpace(); // a, b and Enter are passed over, the blank ends it
    EXPECT_EQ(GridRow(kGridE, 0), Pad("Weiter mit der Leertaste", 39));
    EXPECT_EQ(screen_.machine().readKey(), '\r');
    EXPECT_EQ(screen_.machine().readKey(), 'z');
}

class MissingMessage : public MessageScreen {
  protected:
    MissingMessage() : MessageScreen("ab\b\r") {}
};

TEST_F(MissingMessage, AnAnswerToAMessageNotInTheFileIsClippedAway) {
    SelectWindow('E');
    ClearWindow();
    // With a line count of 0, MessageInputPosition gives y = 8 * (0 - 1) = -8, above window E. The
    // typed characters then show on neither row, while the editor still handles the keys and
    // returns them.
    EXPECT_EQ(InputLine(30, 5), "a");
    EXPECT_EQ(GridRow(kGridE, 0), std::string(39, ' '));
    EXPECT_EQ(GridRow(kGridE, 1), std::string(39, ' '));
}

struct YesCase {
    const char* answer;
    bool yes;
};

TEST(IsYes, TheYesLetterInEitherCaseAndNothingElse) {
    ReadMessageText(DosText({"_001", "J", "N"}));
    const YesCase cases[] = {{"j", true},  {"J", true}, {"ja", true}, {"Ja", true},
                             {"n", false}, {"", false}, {" ", false}, {"xj", false}};
    for (const YesCase& c : cases)
        EXPECT_EQ(IsYes(c.answer), c.yes) << '"' << c.answer << '"';
}

TEST(IsYes, AnUmlautYesLetterAndAFileWithoutMessage1) {
    // Both codes upper-case to 142, so either form of the umlaut is a yes.
    ReadMessageText(DosText({"_001", "\x84", ""})); // ä
    EXPECT_TRUE(IsYes("\x8e"));                     // Ä
    EXPECT_TRUE(IsYes("\x84"));
    EXPECT_FALSE(IsYes("a"));
    // Without message 1 the yes letter is 0, which none of the answers tried here equals, so they
    // all mean no.
    ReadMessageText(DosText({"_002", "Wahl:", ""}));
    EXPECT_EQ(yesLetter, '\0');
    for (const char* answer : {" ", "j", "\x84"})
        EXPECT_FALSE(IsYes(answer)) << answer;
}

TEST(UpCaseUmlaut, LettersAndTheThreeUmlautsEverythingElseUnchanged) {
    // The backquote and the opening brace are the neighbours of a to z and must not be shifted.
    // 129, 132 and 148 are the small umlauts, while 130 and 225 stay as they are.
    const std::pair<unsigned char, unsigned char> cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {'m', 'M'}, {'A', 'A'}, {'`', '`'}, {'{', '{'},
        {'1', '1'}, {' ', ' '}, {129, 154}, {132, 142}, {148, 153}, {154, 154},
        {142, 142}, {153, 153}, {225, 225}, {130, 130}, {0, 0},     {126, 126}};
    for (auto [in, out] : cases)
        EXPECT_EQ(static_cast<unsigned char>(UpCaseUmlaut(static_cast<char>(in))), out) << int(in);
}

} // namespace
} // namespace kesu
