#pragma once
// The graphics screen as text in a terminal: every cell of the program's text
// grids that reads as a character is that character (sharp, selectable, read
// by screen readers), the other cells of a grid (charts) are block symbols in
// the palette's colours, and the frames between the grids are box-drawing
// lines. One terminal column per 8 x 8 cell (compact text, a narrower
// picture), or two (the picture keeps its shape, the text is letter-spaced).
#include "platform/graphics.h"
#include "platform/screen_text.h"
#include "platform/terminal/picture.h"

namespace platform::terminal {

// The PC text colour of a palette colour (palette 1 is light cyan, light
// magenta and white of the 16).
std::uint8_t paletteToText(std::uint8_t paletteColour);

// The picture of `frame` by `layout`, at most `maxRows` rows: with more than
// one grid the lines are framed, and a line where the grids change gets a
// frame line of its own; the bottom frame line (then the top one) is left out
// where the rows do not suffice.
enum class GlyphWidth : std::uint8_t { Narrow, Wide };
Picture graphicsTextPicture(const Framebuffer& frame, const ScreenTextLayout& layout, int maxRows,
                            GlyphWidth cellWidth = GlyphWidth::Narrow);

} // namespace platform::terminal
