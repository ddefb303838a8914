/*
 * Checks that text drawn as pixels can be read back as characters. The font comes first: its set
 * of codes is fixed and no two glyphs may be alike, since a shape shared by two codes could not be
 * told apart. The other tests draw on a Graphics, then read its frame through a TextGrid by cells,
 * by rows or as a composed screen layout.
 */
#include "platform/recognise.h"

#include "platform/font.h"
#include "platform/screen_text.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

// The codes that have a glyph, in ascending order.
std::vector<std::uint8_t> fontCodes() {
    std::vector<std::uint8_t> codes;
    for (int c = 0; c < 256; ++c)
        if (fontGlyph(static_cast<std::uint8_t>(c))) codes.push_back(static_cast<std::uint8_t>(c));
    return codes;
}

TEST(FontTest, HasTheCharactersTheProgramsUse) {
    for (int c = 32; c < 127; ++c)
        EXPECT_TRUE(fontGlyph(static_cast<std::uint8_t>(c))) << c;
    for (int c : {129, 132, 142, 148, 153, 154, 225})
        EXPECT_TRUE(fontGlyph(static_cast<std::uint8_t>(c))) << c;
    for (int c = 176; c <= 223; ++c)
        EXPECT_TRUE(fontGlyph(static_cast<std::uint8_t>(c))) << c;
    // The superscript two of the land-use texts (km²).
    EXPECT_TRUE(fontGlyph(253));
    // The three ranges and code 253 do not overlap, so a total of 151 means that no other code has
    // a glyph.
    EXPECT_EQ(fontCodes().size(), 95u + 7u + 48u + 1u);
}

TEST(FontTest, EveryGlyphIsDistinctAndOnlyTheBlankIsEmpty) {
    std::set<Glyph> seen;
    for (std::uint8_t c : fontCodes()) {
        const Glyph& g = *fontGlyph(c);
        EXPECT_TRUE(seen.insert(g).second) << "glyph " << int(c) << " repeats another";
        EXPECT_EQ(g == Glyph{}, c == ' ') << int(c);
    }
}

TEST(Recognise, EveryCharacterDrawnIsReadBack) {
    // Drawn on an off-screen grid (as kesu's windows are) in all three colours.
    const TextGrid grid{2, 2, 39, 24};
    Graphics g;
    std::vector<std::uint8_t> codes = fontCodes();
    // 39 cells to a row: code number 39 starts the second row at pixel (2, 10). Colour 0 is left
    // out, being the background.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        g.setColor(1 + static_cast<int>(i % 3));
        g.outTextXY(grid.left + 8 * static_cast<int>(i % 39),
                    grid.top + 8 * static_cast<int>(i / 39),
                    std::string(1, static_cast<char>(codes[i])));
    }
    // Cells come row by row, so a cell has the same index as the code drawn there.
    std::vector<RecognisedCell> cells = recogniseGrid(g.frame(), grid);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "code " << int(codes[i]));
        // A blank sets no pixels and cannot be told from an empty cell.
        if (codes[i] == ' ') {
            EXPECT_EQ(cells[i].kind, RecognisedCell::Kind::NoGlyph);
            continue;
        }
        EXPECT_EQ(cells[i].kind, RecognisedCell::Kind::Glyph) << int(codes[i]);
        EXPECT_EQ(cells[i].code, codes[i]);
        EXPECT_EQ(cells[i].colour, 1 + i % 3);
    }
    EXPECT_EQ(cells[codes.size()].kind, RecognisedCell::Kind::NoGlyph);
}

TEST(Recognise, MixedColoursAndForeignPixelsAreUnknown) {
    Graphics g;
    g.setColor(3);
    g.outTextXY(0, 0, "AB");
    g.putPixel(9, 7, 2); // a second colour in the B cell
    g.setColor(1);
    g.outTextXY(16, 0, "C");
    // Cell 2 covers x 16 to 23, so the line fills its bottom row.
    g.line(16, 7, 23, 7); // C with an underline is no glyph
    const TextGrid grid{0, 0, 4, 1};
    EXPECT_EQ(recogniseRowText(g.frame(), grid, 0), "A\uFFFD\uFFFD ");
    // The same text read on a grid 2 pixels off is no text at all.
    EXPECT_EQ(recogniseRowText(g.frame(), TextGrid{2, 0, 1, 1}, 0), "\uFFFD");
}

// The first cell ends at x 319 and y 199; its neighbours to the right and below start off the
// screen.
TEST(Recognise, CellsPartlyOffTheScreenReadAsBlack) {
    Graphics g;
    g.outTextXY(312, 192, "x");
    EXPECT_EQ(recogniseRowText(g.frame(), TextGrid{312, 192, 2, 2}, 0), "x ");
    EXPECT_EQ(recogniseRowText(g.frame(), TextGrid{312, 192, 2, 2}, 1), "  ");
}

TEST(ScreenTextTest, LayoutComposesGridsAndLiterals) {
    Graphics g;
    g.outTextXY(2, 2, "Men\x81");
    g.outTextXY(62, 10, "Gr\xE1n");
    g.outTextXY(2, 184, "ja");
    ScreenTextLayout layout;
    layout.grids = {TextGrid{2, 2, 7, 21}, TextGrid{62, 2, 32, 21}, TextGrid{2, 176, 39, 2}};
    // A piece names a grid and a row in it; grid -1 stands for the literal text instead.
    for (int r = 0; r < 2; ++r)
        layout.lines.push_back({{0, r, {}}, {-1, 0, "|"}, {1, r, {}}});
    // Row 1 of the third grid lies at 176 + 8 = 184, where "ja" was drawn.
    layout.lines.push_back({{2, 1, {}}});
    std::vector<std::string> lines = graphicsScreenText(g.frame(), layout);
    ASSERT_EQ(lines.size(), 3u);
    // Rows are padded to the grid's full width: 4 characters and 3 blanks make 7 columns.
    EXPECT_EQ(lines[0], "Men\u00FC   |" + std::string(32, ' '));
    EXPECT_EQ(lines[1], "       |Gr\u00DFn" + std::string(28, ' '));
    EXPECT_EQ(lines[2], "ja" + std::string(37, ' '));
}

} // namespace
} // namespace platform
