#pragma once
// Our own 8 x 8 font, drawn in font.txt and compiled in. Row 0 is the top row,
// bit 7 of a row the leftmost pixel.
#include <array>
#include <cstdint>

namespace platform {

using Glyph = std::array<std::uint8_t, 8>;

// The glyph of a code page 437 code, or nullptr for a code the font lacks
// (such a character draws nothing). Code 32, the blank, has an empty glyph.
const Glyph* fontGlyph(std::uint8_t code);

} // namespace platform
