/*
 * Turns 8 x 8 pixel cells back into characters. recogniseCell packs the non-black pixels into a
 * 64-bit key, checks that they share one colour, and looks the key up in a sorted table of the
 * font's glyphs. The grid and row functions repeat this for each cell.
 */
#include "platform/recognise.h"

#include "platform/cp437.h"
#include "platform/font.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// Row 0 ends up in the top byte; recogniseCell must build its key in the same order.
std::uint64_t packed(const Glyph& g) {
    std::uint64_t v = 0;
    for (int r = 0; r < 8; ++r)
        v = v << 8 | g[r];
    return v;
}

// Every non-empty glyph by its 64 pixels, sorted for a binary search.
const std::vector<std::pair<std::uint64_t, std::uint8_t>>& glyphIndex() {
    // Built on the first call and only read afterwards.
    static const auto index = [] {
        std::vector<std::pair<std::uint64_t, std::uint8_t>> v;
        for (int c = 0; c < 256; ++c)
            if (const Glyph* g = fontGlyph(static_cast<std::uint8_t>(c)); g && packed(*g) != 0)
                v.emplace_back(packed(*g), static_cast<std::uint8_t>(c));
        // Glyphs with equal pixels end up ordered by code, so the search finds the lowest.
        std::sort(v.begin(), v.end());
        return v;
    }();
    return index;
}

} // namespace

RecognisedCell recogniseCell(const Framebuffer& frame, int x, int y) {
    // Eight pixels at a time: a byte per pixel, colour indices 0 to 3.
    constexpr std::uint64_t kLow = 0x0101010101010101ULL;
    std::uint64_t bits = 0, colours = 0, mixed = 0;
    bool inside = x >= 0 && y >= 0 && x + 8 <= kScreenWidth && y + 8 <= kScreenHeight;
    for (int r = 0; r < 8; ++r) {
        std::uint64_t w = 0;
        if (inside) {
            // On a little-endian machine the leftmost pixel lands in the lowest byte, as in the
            // branch below.
            std::memcpy(&w, &frame.pixels[(y + r) * kScreenWidth + x], 8);
        } else {
            for (int c = 0; c < 8; ++c) {
                int px = x + c, py = y + r;
                if (px >= 0 && py >= 0 && px < kScreenWidth && py < kScreenHeight)
                    w |= std::uint64_t{frame.at(px, py)} << (8 * c);
            }
        }
        std::uint64_t set = (w | w >> 1) & kLow; // 1 in each byte whose pixel is not black
        // The multiplication gathers the eight flags in the top byte: with only the leftmost pixel
        // set, `set` is 1 and the result 0x80.
        bits = bits << 8 | (set * 0x8040201008040201ULL) >> 56; // leftmost pixel to bit 7
        if (set == 0) continue;
        // The first non-black pixel sets the colour, copied into all eight bytes.
        if (colours == 0) colours = (w >> (8 * (std::countr_zero(set) / 8)) & 0xFF) * kLow;
        // The mask leaves black pixels out of the comparison.
        mixed |= (w ^ colours) & (set * 0xFF);
    }
    if (bits == 0) return {};
    if (mixed) return {RecognisedCell::Kind::Unknown, 0, 0};
    const auto& index = glyphIndex();
    auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(bits, std::uint8_t{0}));
    if (it == index.end() || it->first != bits) return {RecognisedCell::Kind::Unknown, 0, 0};
    return {RecognisedCell::Kind::Glyph, it->second, static_cast<std::uint8_t>(colours & 0xFF)};
}

std::vector<RecognisedCell> recogniseGrid(const Framebuffer& frame, const TextGrid& grid) {
    std::vector<RecognisedCell> cells;
    // A negative product would otherwise become a huge size.
    cells.reserve(static_cast<std::size_t>(std::max(0, grid.columns * grid.rows)));
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c)
            cells.push_back(recogniseCell(frame, grid.left + 8 * c, grid.top + 8 * r));
    return cells;
}

std::string recogniseRowText(const Framebuffer& frame, const TextGrid& grid, int row) {
    std::string out;
    for (int c = 0; c < grid.columns; ++c) {
        // `row` is not checked against grid.rows; a row below the screen reads as blanks.
        RecognisedCell cell = recogniseCell(frame, grid.left + 8 * c, grid.top + 8 * row);
        switch (cell.kind) {
        case RecognisedCell::Kind::NoGlyph:
            out += ' ';
            break;
        case RecognisedCell::Kind::Glyph:
            appendUtf8(out, cp437ToUnicode(cell.code));
            break;
        case RecognisedCell::Kind::Unknown:
            appendUtf8(out, U'\uFFFD');
            break;
        }
    }
    return out;
}

} // namespace platform
