/*
 * Draws on the graphics screen at known pixels, converts the frame to a text picture and checks
 * the resulting characters, colours and frame lines. Most tests use a demo layout of three
 * windows, whose origins appear as pixel offsets in the drawing calls; one uses a plain grid over
 * the whole screen. Expected positions follow from counting frame lines and window cells, so a
 * change to the demo layout shifts them.
 */
#include "platform/terminal/graphics_text.h"

#include "platform/cp437.h"
#include "platform/terminal/demo/demo_screen.h"

#include <gtest/gtest.h>

namespace platform::terminal {
namespace {

using demo::threeWindows;

// Joins a row's characters as UTF-8 without their colours, so one comparison covers both text and
// frame lines; colours are checked cell by cell.
std::string rowText(const Picture& p, int row) {
    std::string s;
    for (int c = 0; c < p.columns; ++c)
        appendUtf8(s, p.at(row, c).ch);
    return s;
}

std::string repeat(const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The width is 1 + 7 + 1 + 32 + 1 = 42. Frame lines shift the text: column 1, row 3 of M lands at
// column 2, row 4, and A's column 31, row 20 at column 1 + 7 + 1 + 31 = 40, row 21.
TEST(GraphicsText, WindowsStandOnTheirGridsBetweenFrameLines) {
    Graphics g;
    g.setColor(3);
    g.outTextXY(2 + 8, 2 + 8 * 3, "Jahr"); // M, column 1, row 3
    g.setColor(2);
    g.outTextXY(62 + 8 * 31, 2 + 8 * 20, "Z"); // A, last cell
    g.setColor(1);
    // Byte 0x84 is ä in code page 437, so the picture must hold the Unicode letter and not the
    // byte.
    g.outTextXY(2, 176 + 8, "\x84"); // E, second row
    Picture p = graphicsTextPicture(g.frame(), threeWindows(), 25);
    ASSERT_EQ(p.columns, 42);
    ASSERT_EQ(p.rows, 25);
    EXPECT_EQ(rowText(p, 0), "┌" + repeat("─", 7) + "┬" + repeat("─", 32) + "┐");
    EXPECT_EQ(rowText(p, 4), "│ Jahr  │" + std::string(32, ' ') + "│");
    EXPECT_EQ(rowText(p, 21), "│       │" + std::string(31, ' ') + "Z│");
    EXPECT_EQ(rowText(p, 22), "├" + repeat("─", 7) + "┴" + repeat("─", 32) + "┤");
    EXPECT_EQ(rowText(p, 24), "│ä" + std::string(39, ' ') + "│");
    EXPECT_EQ(p.at(4, 2), (TermCell{U'J', kTextWhite, kTextBlack}));
    EXPECT_EQ(p.at(21, 40), (TermCell{U'Z', kTextLightMagenta, kTextBlack}));
    EXPECT_EQ(p.at(24, 1), (TermCell{U'ä', kTextLightCyan, kTextBlack}));
    EXPECT_EQ(p.cursorRow, -1);
}

// The contents fill 25 rows, so the closing line appears only with a 26th.
TEST(GraphicsText, TheBottomFrameLineComesWhenTheRowsAllowIt) {
    Graphics g;
    Picture p = graphicsTextPicture(g.frame(), threeWindows(), 26);
    ASSERT_EQ(p.rows, 26);
    EXPECT_EQ(rowText(p, 25), "└" + repeat("─", 40) + "┘");
}

TEST(GraphicsText, CellsThatAreNoCharacterBecomeBlocksInThePaletteColours) {
    Graphics g;
    g.setFillStyle(kSolidFill, 1);
    g.bar(62, 2, 62 + 7, 2 + 3); // the upper half of A's first cell in light cyan
    g.setFillStyle(kSolidFill, 2);
    g.bar(62 + 8, 2, 62 + 15, 2 + 7); // the whole second cell in light magenta
    Picture p = graphicsTextPicture(g.frame(), threeWindows(), 25);
    TermCell half = p.at(1, 9), full = p.at(1, 10);
    // The same look can be had two ways, an upper half block in cyan on black or a lower one in
    // black on cyan, and either passes.
    bool upper = half == TermCell{U'▀', kTextLightCyan, kTextBlack} ||
                 half == TermCell{U'▄', kTextBlack, kTextLightCyan};
    EXPECT_TRUE(upper) << std::hex << static_cast<std::uint32_t>(half.ch) << " " << int(half.fg)
                       << " " << int(half.bg);
    bool solid = full == TermCell{U' ', kTextLightMagenta, kTextLightMagenta} ||
                 full == TermCell{U'█', kTextLightMagenta, kTextLightMagenta} ||
                 (full.ch == U'█' && full.fg == kTextLightMagenta);
    EXPECT_TRUE(solid) << std::hex << static_cast<std::uint32_t>(full.ch) << " " << int(full.fg)
                       << " " << int(full.bg);
}

// Cells of 8 x 8 pixels give 40 columns and 25 rows with no offset, so a letter at pixel (312,
// 192) lands in the last cell, column 39, row 24.
TEST(GraphicsText, TheWholeScreenGridHasNoFrame) {
    Graphics g;
    g.outTextXY(8 * 39, 8 * 24, "Q");
    Picture p = graphicsTextPicture(g.frame(), ScreenTextLayout::wholeScreen(), 25);
    ASSERT_EQ(p.columns, 40);
    ASSERT_EQ(p.rows, 25);
    EXPECT_EQ(p.at(24, 39).ch, U'Q');
    EXPECT_EQ(p.at(0, 0).ch, U' ');
}

} // namespace
} // namespace platform::terminal

namespace platform::terminal {
namespace {

// Each character cell takes two terminal columns while frame lines keep one: 1 + 14 + 1 + 64 + 1 =
// 81. A's first cell therefore covers columns 16 and 17.
TEST(GraphicsText, WideCellsKeepThePicturesShapeAndLetterSpaceTheText) {
    Graphics g;
    g.setColor(3);
    g.outTextXY(2 + 8, 2 + 8 * 3, "Jahr");
    g.setFillStyle(kSolidFill, 1);
    g.bar(62, 2, 62 + 3, 2 + 5); // the left half of A's first cell, six rows of it
    Picture p = graphicsTextPicture(g.frame(), demo::threeWindows(), 25, GlyphWidth::Wide);
    ASSERT_EQ(p.columns, 81);
    ASSERT_EQ(p.rows, 25);
    EXPECT_EQ(rowText(p, 0), "┌" + repeat("─", 14) + "┬" + repeat("─", 64) + "┐");
    EXPECT_EQ(rowText(p, 4), "│  J a h r     │" + std::string(64, ' ') + "│");
    EXPECT_EQ(rowText(p, 22), "├" + repeat("─", 14) + "┴" + repeat("─", 64) + "┤");
    // The cell's left half is a terminal cell of its own, a block in light cyan
    // and black; the right half is black.
    TermCell left = p.at(1, 16);
    // Either colour may be the foreground, since a block and its complement look alike with the
    // colours swapped; only a plain space is ruled out.
    bool upper = (left.fg == kTextLightCyan && left.bg == kTextBlack) ||
                 (left.fg == kTextBlack && left.bg == kTextLightCyan);
    EXPECT_TRUE(upper && left.ch != U' ') << std::hex << static_cast<std::uint32_t>(left.ch);
    EXPECT_EQ(p.at(1, 17), (TermCell{U' ', kTextBlack, kTextBlack}));
}

} // namespace
} // namespace platform::terminal

namespace platform::terminal {
namespace {

// With no lines to place, the result is a picture of 0 x 0, not an empty frame.
TEST(GraphicsText, ALayoutWithoutLinesIsAnEmptyPicture) {
    Graphics g;
    ScreenTextLayout layout = demo::threeWindows();
    layout.lines.clear();
    Picture p = graphicsTextPicture(g.frame(), layout, 25);
    EXPECT_EQ(p.rows, 0);
    EXPECT_EQ(p.columns, 0);
}

} // namespace
} // namespace platform::terminal
