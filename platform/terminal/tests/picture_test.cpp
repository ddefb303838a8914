/*
 * Checks the text pictures and the escapes that draw them. A TextConsole is turned into a Picture
 * of Unicode cells, a PictureWriter turns successive pictures into terminal output, and
 * enlargeRequest() makes the picture for a terminal that is too small. The writer remembers what
 * it sent, so the order of the update() calls in its test matters.
 */
#include "platform/terminal/picture.h"

#include <gtest/gtest.h>

namespace platform::terminal {
namespace {

TEST(ConsolePictureTest, ShowsCodePage437InItsColoursWithTheCursor) {
    TextConsole con;
    con.setColours(kTextYellow, kTextRed);
    con.clear();
    // The console counts from 1 and the picture from 0: row 2, column 79 is p.at(1, 78). The third
    // character therefore lands at (2, 0) and leaves the cursor at (2, 1).
    con.locate(2, 79);
    con.write("\xb0\xb2\x84"); // wraps after column 80
    Picture p = consolePicture(con);
    ASSERT_EQ(p.columns, 80);
    ASSERT_EQ(p.rows, 25);
    EXPECT_EQ(p.at(1, 78), (TermCell{U'░', kTextYellow, kTextRed}));
    EXPECT_EQ(p.at(1, 79), (TermCell{U'▓', kTextYellow, kTextRed}));
    EXPECT_EQ(p.at(2, 0), (TermCell{U'ä', kTextYellow, kTextRed}));
    EXPECT_EQ(p.cursorRow, 2);
    EXPECT_EQ(p.cursorColumn, 1);
    con.setCursorVisible(false);
    // Row -1 stands for a hidden cursor.
    EXPECT_EQ(consolePicture(con).cursorRow, -1);
}

TEST(PictureWriter, SendsOnlyTheCellsThatChanged) {
    PictureWriter w(ColourMode::Ansi16);
    Picture p(4, 2, TermCell{U' ', kTextYellow, kTextRed});
    p.cursorRow = 0, p.cursorColumn = 0;
    std::string first = w.update(p);
    // The first update hides the cursor, resets, clears and sends all cells, then puts the cursor
    // at its place and shows it again.
    EXPECT_EQ(first, "\x1b[?25l\x1b[0m\x1b[H\x1b[2J"
                     "\x1b[93;41m    \x1b[2;1H    \x1b[1;1H\x1b[?25h");
    EXPECT_EQ(w.update(p), "");
    p.at(1, 1) = TermCell{U'ö', kTextYellow, kTextRed};
    p.at(1, 2) = TermCell{U'x', kTextWhite, kTextRed};
    p.cursorColumn = 3;
    // Cell (1, 1) is addressed as 2;2. Its colours are still in force, so none are sent; for the x
    // only the foreground changes, and it needs no move because it follows directly.
    EXPECT_EQ(w.update(p), "\x1b[?25l\x1b[2;2H\xc3\xb6\x1b[97mx\x1b[1;4H\x1b[?25h");
    p.cursorRow = -1;
    EXPECT_EQ(w.update(p), "\x1b[?25l");
    w.invalidate();
    // rfind() with position 0 tests for a prefix: after invalidate() even an unchanged picture
    // starts again with a clear.
    EXPECT_EQ(w.update(p).rfind("\x1b[?25l\x1b[0m\x1b[H\x1b[2J", 0), 0u);
}

TEST(PictureWriter, TruecolourWritesTheAdaptersColours) {
    PictureWriter w(ColourMode::Truecolour);
    Picture p(1, 1, TermCell{U'A', kTextBrown, kTextBlue});
    // No cursor was set in this picture, so the output ends without showing one.
    EXPECT_EQ(w.update(p), "\x1b[?25l\x1b[0m\x1b[H\x1b[2J\x1b[38;2;170;85;0;48;2;0;0;170mA");
}

TEST(EnlargeRequestTest, SaysWhatSizeIsNeededAndFitsANarrowTerminal) {
    Picture p = enlargeRequest(60, 20, 80, 25);
    auto row = [&p](int r) {
        std::string s;
        for (int c = 0; c < p.columns; ++c)
            s += static_cast<char>(p.at(r, c).ch);
        return s;
    };
    std::string all;
    for (int r = 0; r < p.rows; ++r)
        all += row(r) + "\n";
    EXPECT_NE(all.find("Please enlarge the terminal"), std::string::npos) << all;
    EXPECT_NE(all.find("to at least 80 x 25."), std::string::npos) << all;
    EXPECT_NE(all.find("It is 60 x 20 now."), std::string::npos) << all;
    // The first line has 27 characters and cannot fit in 12 columns, so only pieces that fit in
    // one row are looked for.
    Picture narrow = enlargeRequest(12, 10, 80, 25);
    std::string words;
    for (int r = 0; r < narrow.rows; ++r)
        for (int c = 0; c < narrow.columns; ++c)
            words += static_cast<char>(narrow.at(r, c).ch);
    EXPECT_NE(words.find("enlarge"), std::string::npos) << words;
    EXPECT_NE(words.find("80 x 25."), std::string::npos) << words;
}

} // namespace
} // namespace platform::terminal
