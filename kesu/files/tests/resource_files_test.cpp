// The record rules of KESU.MNU, KESU.TXT and KESU.SPR, on small files, and
// how the three are found and missed in the current directory.
#include "kesu/files/menu_file.h"
#include "kesu/files/message_file.h"
#include "kesu/files/records.h"
#include "kesu/files/textblock_file.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "runtime/program_stop.h"
#include "runtime/runerror.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

namespace kesu {
namespace {

using testsupport::DosText;

// Feeds a text in memory through the real reader. The result is not returned: it lands in the
// table behind getMenu, which outlives the test, so each test reads its own text before it looks
// anything up.
void ReadMenuText(const std::string& text) {
    DosTextReader in(text, "KESU.MNU");
    readMenus(in);
}
// Fills the shared text pages behind getTextBlock and, from block 900, protocolHeaderLines.
void ReadTextBlockText(const std::string& text) {
    DosTextReader in(text, "KESU.TXT");
    readTextBlocks(in);
}
// Fills the shared table behind getMessage and sets yesLetter from record 1.
void ReadMessageText(const std::string& text) {
    DosTextReader in(text, "KESU.SPR");
    readMessages(in);
}
// Item numbers count from 1 as on the screen while the array counts from 0, so Item(2, 10) is
// items[9]; i must be at least 1.
std::string Item(int menu, int i) {
    return getMenu(menu).items[i - 1];
}

// An empty `number` means that the field is refused as a header, which differs from the valid
// number 0.
struct HeaderCase {
    const char* field;
    std::optional<int> number;
};

// Blanks may stand only before the first digit: "  0033" gives 33, but "0 0332" and "332   " give
// nothing. A sign is refused too, though a general number parser would take it.
TEST(HeaderNumberTest, LeadingBlanksAndZerosOnlyDigitsAfter) {
    const HeaderCase cases[] = {
        {"   332", 332},          {"000332", 332},
        {"  0033", 33},           {"000000", 0},
        {"332   ", std::nullopt}, {"      ", std::nullopt},
        {"+00332", std::nullopt}, {"-00332", std::nullopt},
        {"0 0332", std::nullopt}, {"00a332", std::nullopt},
    };
    for (const HeaderCase& c : cases)
        EXPECT_EQ(headerNumber(c.field), c.number) << c.field;
}

// The blank second item lies before the last filled one, so it counts and can be chosen: the count
// is 3, not 2. Items are padded with blanks to 7 characters.
TEST(MenuFile, CountIsTheLastItemNotBeginningWithABlank) {
    // The literals are split after \x81 because a hex escape takes every hex digit that follows,
    // and the "c" of "ck" is one.
    ReadMenuText(DosText({"_000001", "Weiter", "",
                          "Zur\x81"
                          "ck",
                          "", "", "", "", "", "", ""}));
    const MenuRecord& m = getMenu(1);
    EXPECT_EQ(m.count, 3);
    EXPECT_EQ(m.items[0], "Weiter ");
    EXPECT_EQ(m.items[1], "       "); // chosen by the space bar
    EXPECT_EQ(m.items[2], "Zur\x81"
                          "ck ");
}

// A record is the ten lines after its header, whatever they hold. With nine items given, "_000003"
// becomes the tenth, and "Status" is then passed over in the search for a header, so menu 3 stays
// empty.
TEST(MenuFile, ShortRecordSwallowsTheNextHeader) {
    ReadMenuText(DosText({"_000002", "1", "2", "3", "4", "5", "6", "7", "8", "9", "_000003",
                          "Status",  "",  "",  "",  "",  "",  "",  "",  "",  ""}));
    EXPECT_EQ(getMenu(2).count, 10);
    EXPECT_EQ(Item(2, 10), "_000003");
    EXPECT_EQ(getMenu(3).count, 0);
}

// "_   332" and "_000332" both mean menu 332. Were "_332   " accepted as well, its record would
// replace the first and item 1 would read "Verlore".
TEST(MenuFile, HeadersWithBlanksOrZerosAddressTheSameMenuTrailingBlanksAreSkipped) {
    ReadMenuText(
        DosText({"_   332", "Alpha", "", "", "", "", "", "", "", "", "", "_332   ", "Verloren", "",
                 "_000333", "Gamma", "", "", "", "", "", "", "", "", ""}));
    // The skipped header's lines are passed over until the next valid header.
    EXPECT_EQ(getMenu(332).count, 1);
    EXPECT_EQ(Item(332, 1), "Alpha  ");
    EXPECT_EQ(getMenu(333).count, 1);
    EXPECT_EQ(Item(333, 1), "Gamma  ");

    ReadMenuText(DosText({"_000332", "Beta", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Item(332, 1), "Beta   ");
}

// Covers three rules at once: lines outside a record are comments, a line within a record is an
// item even when it begins with "_", and a second record for the same number replaces the first.
TEST(MenuFile, ItemsAreCutTakenWholeAndTheLaterRecordWins) {
    ReadMenuText(DosText({"comment before",
                          "_000035",
                          "Drucken-alles",
                          "_Unter",
                          "",
                          "",
                          "",
                          "",
                          "",
                          "",
                          "",
                          "",
                          "comment between",
                          "_000035",
                          "Zweite",
                          "",
                          "",
                          "",
                          "",
                          "",
                          "",
                          "",
                          "",
                          "",
                          "_0000321",
                          "Land",
                          "",
                          "",
                          "",
                          "",
                          "",
                          "",
                          "",
                          "",
                          ""}));
    // The count is 1 and not 2: the second record replaces the first as a whole, so "_Unter" does
    // not survive as item 2.
    EXPECT_EQ(getMenu(35).count, 1);
    EXPECT_EQ(Item(35, 1), "Zweite ");
    // Only the first 7 characters of a header count: "_000032" is menu 32.
    EXPECT_EQ(Item(32, 1), "Land   ");
    EXPECT_EQ(getMenu(321).count, 0);

    // The first record is read again on its own, since the later one hid it above. "Drucken-alles"
    // is cut to its first 7 characters, and "_Unter" is taken as an item, not as a header.
    ReadMenuText(DosText({"_000035", "Drucken-alles", "_Unter", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(getMenu(35).count, 2);
    EXPECT_EQ(Item(35, 1), "Drucken");
    EXPECT_EQ(Item(35, 2), "_Unter ");
}

// A bad or unknown header must not upset the records after it, and a header with no lines behind
// it still replaces an earlier record of its number.
TEST(MenuFile, HeaderAtTheEndGivesAnEmptyRecordAndUnknownOrShortHeadersAreSkipped) {
    ReadMenuText(DosText({"_000004", "Vier",   "", "", "", "", "", "", "", "", "", "_32",    "Kurz",
                          "_000033", "Planen", "", "", "", "", "", "", "", "", "", "_000033"}));
    EXPECT_EQ(getMenu(4).count, 0); // not a menu of the program
    EXPECT_EQ(std::count(kMenuNumbers.begin(), kMenuNumbers.end(), 4), 0);
    EXPECT_EQ(getMenu(32).count, 0); // "_32" is shorter than a header
    // "Planen" had given menu 33 a count of 1; the bare "_000033" at the end of the file sets it
    // back to 0.
    EXPECT_EQ(getMenu(33).count, 0);
}

// The tables are cleared at the start of a read, so menu 1 does not keep "Eins" when the second
// text lacks it. A lone \n or \r ends a line just as the pair does: "Neu\rAlt" is two items.
TEST(MenuFile, ReadingAgainEmptiesEveryRecordAndLoneLineEndsCount) {
    ReadMenuText(DosText({"_000001", "Eins", "", "", "", "", "", "", "", "", ""}));
    ReadMenuText("_000002\nNeu\rAlt\n\n\n\n\n\n\n\n\n");
    EXPECT_EQ(getMenu(1).count, 0);
    EXPECT_EQ(getMenu(2).count, 2);
    EXPECT_EQ(Item(2, 2), "Alt    ");
}

TEST(TextBlockFile, FullPageFollowedByAHeaderReadsBoth) {
    std::string text = "_000001\r\n";
    for (int i = 1; i <= 21; ++i)
        text += "Zeile " + std::to_string(i) + "\r\n";
    text += DosText({"_000002", "Hauptmen\x81"});
    ReadTextBlockText(text);
    EXPECT_EQ(getTextBlock(1).count, 21);
    EXPECT_EQ(getTextBlock(1).lines[20], "Zeile 21");
    EXPECT_EQ(getTextBlock(2).count, 1); // the file ends within the record
    EXPECT_EQ(getTextBlock(2).lines[0], "Hauptmen\x81");
}

// The 15 lines, the header "_000032" and M1 to M5 make up the 21 lines of page 31. M6 to M8 are
// then passed over as comments, and page 32 stays empty.
TEST(TextBlockFile, ShortPageSwallowsTheNextHeaderAndFiveLines) {
    std::string text = "_000031\r\n";
    for (int i = 1; i <= 15; ++i)
        text += "L" + std::to_string(i) + "\r\n";
    text += "_000032\r\n";
    for (int i = 1; i <= 8; ++i)
        text += "M" + std::to_string(i) + "\r\n";
    ReadTextBlockText(text);
    const TextBlock& b = getTextBlock(31);
    EXPECT_EQ(b.count, 21);
    EXPECT_EQ(b.lines[15], "_000032");
    EXPECT_EQ(b.lines[20], "M5");
    EXPECT_EQ(getTextBlock(32).count, 0);
}

// Page lines are cut to 33 characters but not padded, unlike menu items and messages: the empty
// line stays "". A line beginning with "_" inside the page is text.
TEST(TextBlockFile, EndWithinAPageAndLongLinesAreCutTo33) {
    const std::string forty = "1234567890123456789012345678901234567890";
    ReadTextBlockText(DosText({"_   354", forty, "", "_ comment-like", "vier"}));
    const TextBlock& b = getTextBlock(354);
    EXPECT_EQ(b.count, 4);
    EXPECT_EQ(b.lines[0], forty.substr(0, 33));
    EXPECT_EQ(b.lines[1], "");
    EXPECT_EQ(b.lines[2], "_ comment-like");
}

// The wide line has 17 + 70 + 1 = 88 characters. The cut at 80 drops the "x" and keeps the 63
// blanks before it, so trailing blanks are not trimmed.
TEST(TextBlockFile, ProtocolHeaderTakes80CharactersBlanksIncludedAndTheSecondBlockWins) {
    const std::string wide = "  Jahr  Einwohner" + std::string(70, ' ') + "x";
    std::string first = "_000900\r\n";
    for (int i = 1; i <= 10; ++i)
        first += "erste " + std::to_string(i) + "  \r\n";
    ReadTextBlockText(first + DosText({"_000900", wide, "zweite 2", "", "zweite 4"}));
    EXPECT_EQ(protocolHeaderLines[0], wide.substr(0, 80));
    EXPECT_EQ(protocolHeaderLines[1], "zweite 2");
    EXPECT_EQ(protocolHeaderLines[2], "");
    EXPECT_EQ(protocolHeaderLines[3], "zweite 4");
    // The second record ends with the file: the lines it does not supply stay.
    EXPECT_EQ(protocolHeaderLines[4], "erste 5  ");
}

// A header whose number is not kept must not claim a page of lines: if 39 took 21 of them,
// "_000036" would be swallowed and page 36 would be empty.
TEST(TextBlockFile, NumbersFrom901To999AndOutsideTheTableCarryNothing) {
    std::string text = DosText({"_000950"});
    for (int i = 1; i <= 10; ++i)
        text += "kein Inhalt\r\n";
    text += DosText({"_000039", "nicht in der Tabelle", "_000036", "Hilfe"});
    ReadTextBlockText(text);
    EXPECT_EQ(getTextBlock(36).count, 1);
    EXPECT_EQ(getTextBlock(36).lines[0], "Hilfe");
    EXPECT_EQ(std::count(kTextBlockNumbers.begin(), kTextBlockNumbers.end(), 950), 0);
    EXPECT_EQ(std::count(kTextBlockNumbers.begin(), kTextBlockNumbers.end(), 39), 0);
    EXPECT_EQ(getTextBlock(39).count, 0);
}

// A message has two lines, padded to 39 characters. The input column is the position of the last
// non-blank in the last line that has one: "  Ersetzen?  " gives 2 + 9 = 11. A blank first line
// still counts when the second is filled, as in message 3.
TEST(MessageFile, LineCountAndInputColumnFollowTheLastNonBlank) {
    ReadMessageText(
        DosText({"_001", "J", "N", "_006", "Name:     ", "", "_017", "Spiel gibt es.",
                 "  Ersetzen?  ", "_011", "", "", "_003", "      ", "weiter mit Leertaste"}));
    EXPECT_EQ(yesLetter, 'J');
    const MessageRecord& name = getMessage(6);
    EXPECT_EQ(name.lineCount, 1);
    EXPECT_EQ(name.inputColumn, 5);
    EXPECT_EQ(name.lines[0], "Name:" + std::string(34, ' '));
    EXPECT_EQ(getMessage(17).lineCount, 2);
    EXPECT_EQ(getMessage(17).inputColumn, 11);
    EXPECT_EQ(getMessage(11).lineCount, 0);
    EXPECT_EQ(getMessage(11).inputColumn, 0);
    EXPECT_EQ(getMessage(3).lineCount, 2);
    EXPECT_EQ(getMessage(3).inputColumn, 20);
}

// The record of message 4 is two lines long, so "_005" becomes its second line and message 5 gets
// nothing.
TEST(MessageFile, OneLineRecordTakesTheNextHeaderAndLongLinesAreCutTo39) {
    const std::string long45 = "Eine Meldung von genau f\x81nfundvierzig Zeichen";
    ReadMessageText(DosText({"_004", "Speichern?", "_005", "Sicher?", "", "_009", long45}));
    EXPECT_EQ(getMessage(4).lines[1], "_005" + std::string(35, ' '));
    EXPECT_EQ(getMessage(4).lineCount, 2);
    EXPECT_EQ(getMessage(5).lineCount, 0);
    // "Sicher?" and the blank line are passed over as comments.
    EXPECT_EQ(getMessage(9).lines[0], long45.substr(0, 39));
    // The column is taken after the cut: character 39 is the "Z" of "Zeichen", so the result is 39
    // and not 45.
    EXPECT_EQ(getMessage(9).inputColumn, 39);
}

// Numbers 0 and 54 lie just outside the table, "_ab1" is no number and "_41" is one character
// short. Only "_ 41", with a blank in place of the zero, reaches message 41.
TEST(MessageFile, NumbersOutsideTheTableAndBadHeadersAreSkipped) {
    ReadMessageText(DosText({"_054", "vierundfuenfzig", "", "_000", "null", "", "_ab1", "x", "",
                             "_41", "kurz", "", "_ 41", "letzte", ""}));
    EXPECT_EQ(kMessageCount, 53);
    EXPECT_EQ(getMessage(41).lines[0].substr(0, 6), "letzte");
    EXPECT_EQ(getMessage(54).lineCount, 0);
    // None of the refused records may have landed under another number.
    for (int n = 1; n < 41; ++n)
        EXPECT_EQ(getMessage(n).lineCount, 0) << n;
}

// The second record wins although its first line is blank: the two lines count, and "Taste:" puts
// the column at 6.
TEST(MessageFile, TheLaterRecordReplacesTheEarlierAndReadingAgainZeroesTheTable) {
    ReadMessageText(DosText({"_002", "Wahl:", "", "_002", "", "Taste:"}));
    EXPECT_EQ(getMessage(2).lineCount, 2);
    EXPECT_EQ(getMessage(2).inputColumn, 6);
    ReadMessageText(DosText({"_003", "Leertaste", ""}));
    EXPECT_EQ(getMessage(2).lineCount, 0);
    // A record that was not read holds NUL characters, while one that was read is padded with
    // blanks.
    EXPECT_EQ(getMessage(2).lines[0], std::string(39, '\0'));
}

// A headless machine, current for the object's lifetime: the readers write
// to its console and hand it the print notices.
class HeadlessMachine {
  public:
    HeadlessMachine() : frontend_({}), machine_(frontend_, {}), current_(machine_) {}
    const platform::Machine& machine() const { return machine_; }

  private:
    // The order of these members matters: the machine is built on the frontend and current_ on the
    // machine. Destruction runs backwards, so the machine stops being current before it and its
    // frontend go.
    platform::HeadlessFrontend frontend_;
    platform::Machine machine_;
    platform::CurrentMachine current_;
};

// The scratch folder is empty and is the current directory, where the loaders look. Error 2 is the
// DOS code for a file not found.
TEST(ResourceFiles, MenuAndMessageFilesMissingStopWithError2) {
    const testsupport::CurrentScratchFolder dir("kesu-files");
    const HeadlessMachine screen;
    for (void (*load)() : {&loadMenus, &loadMessages}) {
        SCOPED_TRACE(load == &loadMenus ? "menus" : "messages");
        try {
            load();
            // Reached only when load() returns; without it a loader that ignores the missing file
            // would pass unnoticed.
            ADD_FAILURE() << "no stop";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code(), 2);
        }
    }
}

// A missing text file ends the program by ProgramStop with status 0 and a message, whereas the
// other two files end it by RunError.
TEST(ResourceFiles, TextFileMissingEndsWithAMessageAndStatus0) {
    const testsupport::CurrentScratchFolder dir("kesu-files");
    const HeadlessMachine screen;
    try {
        loadTextBlocks();
        ADD_FAILURE() << "no stop";
    } catch (const RunError&) {
        // Caught apart from ProgramStop so that the failure report tells which of the two kinds of
        // stop occurred.
        ADD_FAILURE() << "a run-time error";
    } catch (const runtime::ProgramStop& stop) {
        EXPECT_EQ(stop.status(), 0);
        EXPECT_STREQ(stop.what(), "KESU.TXT not found.");
    }
    // Each string is one screen row of 80 characters, blanks included. The message has 19, so 61
    // blanks follow, and the blank second row shows that nothing else was printed there.
    const std::vector<std::string> text = screen.machine().screenText();
    EXPECT_EQ(text[0], "KESU.TXT not found." + std::string(80 - 19, ' '));
    EXPECT_EQ(text[1], std::string(80, ' '));
}

// On a file system that tells upper from lower case, opening the fixed names would miss these
// three files, so the loaders have to match names without regard to case.
TEST(ResourceFiles, FilesAreFoundWhateverTheCaseOfTheirNames) {
    const testsupport::CurrentScratchFolder dir("kesu-files");
    const HeadlessMachine screen;
    // Binary mode writes the line ends of DosText unchanged.
    std::ofstream("kesu.mnu", std::ios::binary) << DosText({"_000001", "Los"});
    std::ofstream("Kesu.Txt", std::ios::binary) << DosText({"_000001", "Einleitung"});
    std::ofstream("KESU.spr", std::ios::binary) << DosText({"_001", "J", ""});
    loadMenus();
    loadTextBlocks();
    loadMessages();
    EXPECT_EQ(getMenu(1).items[0], "Los    ");
    EXPECT_EQ(getTextBlock(1).lines[0], "Einleitung");
    EXPECT_EQ(yesLetter, 'J');
}

} // namespace
} // namespace kesu
