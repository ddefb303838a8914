#pragma once
// Reading text back from the pixels: a cell of 8 x 8 pixels that exactly matches
// a glyph of our font in one colour on black is that character. Used by the
// headless screen dumps, the terminal frontend's text rendering and the tests.
#include "platform/graphics.h"

#include <string>
#include <vector>

namespace platform {

// A grid of character cells on the screen: top-left pixel and size in cells.
struct TextGrid {
    int left = 0, top = 0, columns = 40, rows = 25;
};

struct RecognisedCell {
    enum class Kind : std::uint8_t { NoGlyph, Glyph, Unknown };
    Kind kind = Kind::NoGlyph;
    std::uint8_t code = 32;  // code page 437; 32 for an empty cell
    std::uint8_t colour = 0; // the glyph's colour (0 for empty or unknown)
};

// The cell whose top-left pixel is (x, y); pixels off the screen count as black.
RecognisedCell recogniseCell(const Framebuffer& frame, int x, int y);
// Row after row, grid.columns cells each.
std::vector<RecognisedCell> recogniseGrid(const Framebuffer& frame, const TextGrid& grid);
// Row `row` (from 0) of a grid as UTF-8: an empty cell a blank, an unknown one U+FFFD.
std::string recogniseRowText(const Framebuffer& frame, const TextGrid& grid, int row);

} // namespace platform
