/*
 * Pins down how the text screen of 25 rows by 80 columns scrolls, wraps, colours and clears. Each
 * test starts from a fresh console, drives it by writes, cursor moves and line operations, then
 * reads back cells, row text and the cursor. Rows and columns count from 1, and unwritten cells
 * are expected to be blank.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

std::string row(const TextConsole& c, int r) {
    return c.rowText(r);
}

TEST(TextConsole, WritingTheLastCellOfRow25ScrollsAllRows) {
    TextConsole console;
    console.put(1, 1, 'T');
    console.put(2, 1, 'S');
    // The wrap happens as soon as column 80 is filled, not at the next character, so one write
    // here already scrolls and B ends up in row 24.
    console.locate(25, 80);
    console.write('B');
    EXPECT_EQ(console.cell(24, 80).ch, 'B');
    EXPECT_EQ(console.cell(25, 80).ch, ' ');
    EXPECT_EQ(console.cell(1, 1).ch, 'S'); // row 1 lost, row 2 moved up
    EXPECT_EQ(console.cursorRow(), 25);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(TextConsole, WritingWrapsAfterColumn80WithoutScrollingAboveRow25) {
    TextConsole console;
    console.locate(24, 79);
    console.write("xyz");
    EXPECT_EQ(console.cell(24, 79).ch, 'x');
    EXPECT_EQ(console.cell(24, 80).ch, 'y');
    EXPECT_EQ(console.cell(25, 1).ch, 'z');
    EXPECT_EQ(console.cursorRow(), 25);
    EXPECT_EQ(console.cursorColumn(), 2);
}

TEST(TextConsole, TitlePageBuiltByInsertingALineNeverScrolls) {
    // Bottom border first (scrolls once), a line inserted at row 1 brings it
    // back to row 25, then rows 1 to 24 written without line ends.
    TextConsole console;
    console.setColours(kTextWhite, kTextBlue);
    console.clear();
    console.locate(25, 1);
    console.write(std::string(80, 'b'));
    console.locate(1, 1);
    console.insertLine(1);
    // The 24 times 80 characters end exactly at column 80 of row 24, so the cursor wraps to row
    // 25, column 1 and nothing scrolls. Row 24 gets 'A' + 23, which is X.
    for (int r = 1; r <= 24; ++r)
        console.write(std::string(80, static_cast<char>('A' + (r - 1) % 26)));
    EXPECT_EQ(row(console, 1), std::string(80, 'A'));
    EXPECT_EQ(row(console, 24), std::string(80, 'X'));
    EXPECT_EQ(row(console, 25), std::string(80, 'b'));
    EXPECT_EQ(console.cell(25, 1).bg, kTextBlue);
    EXPECT_EQ(console.cursorRow(), 25);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(TextConsole, ScrollingRows1To24KeepsRow25) {
    TextConsole console;
    console.put(1, 1, '1');
    console.put(24, 1, 'L');
    console.put(25, 1, 'K');
    // Set after the puts, so only the row that the scroll blanks can show these colours.
    console.setColours(kTextYellow, kTextRed);
    console.scrollUp(1, 24);
    EXPECT_EQ(console.cell(1, 1).ch, ' ');
    EXPECT_EQ(console.cell(23, 1).ch, 'L');
    EXPECT_EQ(console.cell(24, 1), (Cell{' ', kTextYellow, kTextRed}));
    EXPECT_EQ(console.cell(25, 1).ch, 'K');
}

TEST(TextConsole, InsertLineMovesRowsDownAndLosesRow25) {
    TextConsole console;
    console.put(3, 5, 'a');
    console.put(25, 5, 'z');
    console.insertLine(3);
    EXPECT_EQ(console.cell(3, 5).ch, ' ');
    EXPECT_EQ(console.cell(4, 5).ch, 'a');
    EXPECT_EQ(console.cell(25, 5).ch, ' ');
}

TEST(TextConsole, ClearUsesTheCurrentColoursAndHomesTheCursor) {
    TextConsole console;
    console.locate(10, 10);
    console.setColours(kTextYellow, kTextRed);
    console.clear();
    EXPECT_EQ(console.cell(25, 80), (Cell{' ', kTextYellow, kTextRed}));
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(TextConsole, RowTextIsUnicode) {
    TextConsole console;
    console.put(1, 1, 219);
    console.put(1, 2, 132);
    console.put(1, 3, 176);
    // substr counts bytes: the three characters take 3 + 2 + 3 = 8 in UTF-8.
    EXPECT_EQ(row(console, 1).substr(0, 8), "\u2588\u00e4\u2591");
}

} // namespace
} // namespace platform
