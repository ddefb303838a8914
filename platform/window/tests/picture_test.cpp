/*
 * Draws small screens and checks chosen pixels, then checks the rectangles of fitScreen. Expected
 * colours are written out as ARGB constants, so a wrong palette or a wrong channel order shows up,
 * while the shape of 'H' is read from the font itself. Console cells count from 1 and pixels from
 * 0, hence the (row - 1) * 8 steps in the positions.
 */
#include "platform/font.h"
#include "platform/window/picture.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WindowPicture, ColoursAreTheAdaptersValues) {
    struct Case {
        int colour;
        // The same number means different colours in the two modes: 1 is blue in text and light
        // cyan in graphics. Rows above 3 hold 0 for graphics, which is not compared.
        std::uint32_t inText, inGraphics;
    };
    for (const Case& c :
         {Case{0, 0xFF000000, 0xFF000000}, Case{1, 0xFF0000AA, 0xFF55FFFF},
          Case{2, 0xFF00AA00, 0xFFFF55FF}, Case{3, 0xFF00AAAA, 0xFFFFFFFF}, Case{4, 0xFFAA0000, 0},
          Case{6, 0xFFAA5500, 0}, Case{7, 0xFFAAAAAA, 0}, Case{8, 0xFF555555, 0},
          Case{14, 0xFFFFFF55, 0}, Case{15, 0xFFFFFFFF, 0}}) {
        EXPECT_EQ(argbOfTextColour(c.colour), c.inText) << c.colour;
        if (c.colour < 4) {
            EXPECT_EQ(argbOfGraphicsColour(c.colour), c.inGraphics) << c.colour;
        }
    }
}

TEST(WindowPicture, GraphicsPixelsInThePalette) {
    Framebuffer frame;
    // The points lie at the ends of the first row and in the last row, so a wrong row length or
    // swapped axes would move them.
    frame.set(0, 0, 1), frame.set(319, 0, 2), frame.set(5, 199, 3);
    Picture p;
    drawGraphicsPicture(frame, p);
    // The sizes are asserted first because at() computes its index from the width without a range
    // check.
    ASSERT_EQ(p.width, 320);
    ASSERT_EQ(p.height, 200);
    EXPECT_EQ(p.at(0, 0), 0xFF55FFFFu);
    EXPECT_EQ(p.at(319, 0), 0xFFFF55FFu);
    EXPECT_EQ(p.at(5, 199), 0xFFFFFFFFu);
    EXPECT_EQ(p.at(1, 0), 0xFF000000u);
}

// The cell's 8 x 8 pixels: '#' foreground, '.' background.
std::string cellPattern(const Picture& p, int row, int column) {
    std::string s;
    // The top-left pixel is taken as the foreground, so the pattern starts with '#' and tells the
    // shape, not the colours.
    std::uint32_t fg = p.at((column - 1) * 8, (row - 1) * 8);
    for (int y = 0; y < 8; ++y, s += '\n')
        for (int x = 0; x < 8; ++x)
            s += p.at((column - 1) * 8 + x, (row - 1) * 8 + y) == fg ? '#' : '.';
    return s;
}

TEST(WindowPicture, TextCellsAreGlyphsInTheirColours) {
    TextConsole console;
    console.setColours(kTextYellow, kTextRed);
    console.clear();
    console.put(1, 1, 219); // full block: all foreground
    console.put(1, 2, 'H');
    // Colours apply to later puts; the cells already written must stay yellow on red.
    console.setColours(kTextWhite, kTextBlue);
    // The last cell starts at pixel (79 * 8, 24 * 8) = (632, 192), so this also checks the far
    // corner.
    console.put(25, 80, 220); // lower half block
    // A visible cursor would paint the two bottom rows of its cell and could spoil a compared
    // glyph.
    console.setCursorVisible(false);
    Picture p;
    drawTextPicture(console, p);
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 200);
    std::string full;
    for (int y = 0; y < 8; ++y)
        full += "########\n";
    EXPECT_EQ(cellPattern(p, 1, 1), full);
    // 'H' drawn bit for bit from the font: set bits yellow, clear bits red.
    const Glyph& h = *fontGlyph('H');
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(p.at(8 + x, y), (h[y] & (0x80 >> x)) ? 0xFFFFFF55u : 0xFFAA0000u)
                << x << "," << y;
    // Lower half block: top four rows blue, bottom four white.
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(p.at(632, 192 + y), y < 4 ? 0xFF0000AAu : 0xFFFFFFFFu) << y;
}

TEST(WindowPicture, CursorUnderlinesItsCellWhenVisible) {
    TextConsole console;
    console.setColours(kTextYellow, kTextRed);
    console.clear();
    console.locate(12, 40);
    // Both rounds use the same console, so the two bottom rows can differ through visibility
    // alone. The cell was cleared, so its other rows show the red background.
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "cursor shown" : "cursor hidden");
        console.setCursorVisible(visible);
        Picture p;
        drawTextPicture(console, p);
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(p.at(39 * 8 + 3, 11 * 8 + y), visible && y >= 6 ? 0xFFFFFF55u : 0xFFAA0000u)
                << visible << " " << y;
        EXPECT_EQ(p.at(40 * 8, 11 * 8 + 7), 0xFFAA0000u); // the next cell has none
    }
}

TEST(WindowPicture, CharacterWithoutGlyphShowsBackground) {
    // The test depends on code 1 having no glyph; if the font gained one, this stops it before the
    // pixels mislead.
    ASSERT_EQ(fontGlyph(1), nullptr);
    TextConsole console;
    console.setColours(kTextWhite, kTextGreen);
    console.clear();
    console.put(1, 1, 1);
    console.setCursorVisible(false);
    Picture p;
    drawTextPicture(console, p);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(p.at(x, y), 0xFF00AA00u);
}

TEST(WindowPicture, ScreenFitsAt4To3WithBars) {
    struct Case {
        int width, height;
        bool integer;
        Rect expected;
    };
    // In the free fit the tighter side decides: 1000 x 480 keeps the height, takes (480 * 4 + 1) /
    // 3 = 640 as width and leaves 180 on each side. 640 x 600 keeps the width, takes (640 * 3 + 2)
    // / 4 = 480 as height and leaves 60 above and below.
    for (const Case& c : {
             Case{640, 480, false, {0, 0, 640, 480}},
             Case{1000, 480, false, {180, 0, 640, 480}}, // bars left and right
             Case{640, 600, false, {0, 60, 640, 480}},   // bars above and below
             Case{1280, 1024, false, {0, 32, 1280, 960}},
             Case{961, 720, false, {0, 0, 960, 720}},     // 960 x 720 rounded down
             Case{1280, 1024, true, {0, 12, 1280, 1000}}, // 4 x 5 pixels
             Case{1000, 800, true, {20, 0, 960, 800}},    // 3 x 4
             Case{960, 720, true, {160, 160, 640, 400}},  // 3 x 4 needs 800 rows: 2 x 2
             Case{1600, 1200, true, {0, 0, 1600, 1200}},  // 5 x 6 is exactly 4:3
             Case{300, 200, true, {16, 0, 267, 200}},     // not even 1 x 1 fits: free fit
         }) {
        EXPECT_EQ(fitScreen(c.width, c.height, c.integer), c.expected)
            << c.width << "x" << c.height << (c.integer ? " integer" : "");
    }
}

} // namespace
} // namespace platform
