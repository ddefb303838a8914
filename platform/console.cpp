/*
 * Keeps a text screen as a grid of cells, each with a character and two colours, and a cursor
 * counted from 1. Text goes into the cell at the cursor, which then moves on, wraps and scrolls
 * the screen at the bottom. Cells take the colours current when they are written or blanked, so
 * setColours does not repaint older ones.
 */
#include "platform/console.h"

#include "platform/cp437.h"

#include <algorithm>
#include <array>

namespace platform {

void textColourRgb(int colour, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    // The colour adapter's 16 colours; colour 6 is brown, not dark yellow.
    static constexpr std::array<std::uint32_t, 16> kRgb = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    // The mask keeps the index inside the table. Colour 6 gives 0xAA5500, split into red AA, green
    // 55 and blue 00.
    std::uint32_t v = kRgb[colour & 15];
    r = static_cast<std::uint8_t>(v >> 16), g = static_cast<std::uint8_t>(v >> 8),
    b = static_cast<std::uint8_t>(v);
}

void TextConsole::put(int row, int column, std::uint8_t ch) {
    // Positions off the screen are ignored, and the cursor does not move in either case.
    if (row < 1 || row > kConsoleRows || column < 1 || column > kConsoleColumns) return;
    cells_[index(row, column)] = Cell{ch, fg_, bg_};
}

void TextConsole::setColours(int foreground, int background) {
    fg_ = static_cast<std::uint8_t>(foreground & 15);
    bg_ = static_cast<std::uint8_t>(background & 15);
}

void TextConsole::clear() {
    cells_.fill(Cell{' ', fg_, bg_});
    row_ = 1, column_ = 1;
}

void TextConsole::locate(int row, int column) {
    row_ = std::clamp(row, 1, kConsoleRows);
    column_ = std::clamp(column, 1, kConsoleColumns);
}

void TextConsole::write(std::uint8_t ch) {
    put(row_, column_, ch);
    // The cursor wraps as soon as the last column is filled, so writing the bottom right cell
    // scrolls at once.
    if (++column_ <= kConsoleColumns) return;
    column_ = 1;
    if (++row_ <= kConsoleRows) return;
    row_ = kConsoleRows;
    scrollUp(1, kConsoleRows);
}

// Bytes such as 10 and 13 are stored as characters like the others; they do not move to a new
// line.
void TextConsole::write(std::string_view cp437Text) {
    for (char ch : cp437Text)
        write(static_cast<std::uint8_t>(ch));
}

void TextConsole::scrollUp(int first, int last) {
    first = std::clamp(first, 1, kConsoleRows);
    last = std::clamp(last, 1, kConsoleRows);
    if (first > last) return;
    auto begin = cells_.begin() + index(first, 1);
    auto end = cells_.begin() + index(last, 1) + kConsoleColumns;
    // The target lies before the source, so a forward copy is right. When first equals last
    // nothing is copied and the row is just blanked.
    std::copy(begin + kConsoleColumns, end, begin);
    std::fill(end - kConsoleColumns, end, Cell{' ', fg_, bg_});
}

void TextConsole::insertLine(int row) {
    row = std::clamp(row, 1, kConsoleRows);
    auto begin = cells_.begin() + index(row, 1);
    // Rows move down onto cells still to be read, so the copy must run from the end. The bottom
    // row is lost.
    std::copy_backward(begin, cells_.end() - kConsoleColumns, cells_.end());
    std::fill(begin, begin + kConsoleColumns, Cell{' ', fg_, bg_});
}

// Trailing blanks stay, and the result can have more bytes than columns, as some characters need
// several in UTF-8.
std::string TextConsole::rowText(int row) const {
    std::string out;
    for (int c = 1; c <= kConsoleColumns; ++c)
        appendUtf8(out, cp437ToUnicode(cell(row, c).ch));
    return out;
}

} // namespace platform
