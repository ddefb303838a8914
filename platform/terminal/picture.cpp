/*
 * Builds the grids of cells that the terminal is to show and turns the step from one grid to the
 * next into escape sequences. Two builders fill a picture, one from the text console and one with
 * a centred message asking for a larger terminal. The writer keeps the last picture sent together
 * with the terminal's cursor place and colours, and update emits only what differs from them. That
 * record holds only while nothing else writes to the terminal; after other output, invalidate must
 * come before the next update.
 */
#include "platform/terminal/picture.h"

#include "platform/cp437.h"

#include <algorithm>

namespace platform::terminal {

Picture::Picture(int c, int r, TermCell fill)
    : columns(c), rows(r), cells(static_cast<std::size_t>(c * r), fill) {}

// The column advances even where nothing is stored, so text that starts left of the edge loses its
// first characters and the rest stays in place. Each decoded character takes one cell.
void Picture::writeText(int row, int column, std::string_view utf8, std::uint8_t fg,
                        std::uint8_t bg) {
    std::size_t pos = 0;
    while (pos < utf8.size() && column < columns) {
        std::optional<char32_t> c = decodeUtf8(utf8, pos);
        // An undecodable byte shows as the replacement character, and the step past it keeps the
        // loop moving.
        if (!c) c = U'\uFFFD', ++pos;
        if (row >= 0 && row < rows && column >= 0) at(row, column) = TermCell{*c, fg, bg};
        ++column;
    }
}

Picture consolePicture(const TextConsole& console) {
    Picture p(kConsoleColumns, kConsoleRows);
    for (int r = 0; r < kConsoleRows; ++r)
        for (int c = 0; c < kConsoleColumns; ++c) {
            // The console counts rows and columns from 1, the picture from 0.
            const Cell& cell = console.cell(r + 1, c + 1);
            p.at(r, c) = TermCell{cp437ToUnicode(cell.ch), cell.fg, cell.bg};
        }
    if (console.cursorVisible()) {
        // After the last column the old screen showed the cursor on the next
        // cell; the terminal keeps it on the screen.
        p.cursorRow = std::clamp(console.cursorRow(), 1, kConsoleRows) - 1;
        p.cursorColumn = std::clamp(console.cursorColumn(), 1, kConsoleColumns) - 1;
    }
    return p;
}

Picture enlargeRequest(int columns, int rows, int neededColumns, int neededRows) {
    // The picture has at least one cell, while the message still reports the size as given.
    Picture p(std::max(columns, 1), std::max(rows, 1));
    std::string lines[] = {
        "Please enlarge the terminal",
        "to at least " + std::to_string(neededColumns) + " x " + std::to_string(neededRows) + ".",
        "It is " + std::to_string(columns) + " x " + std::to_string(rows) + " now.",
        "The program waits."};
    // Broken into words so that even a very narrow terminal shows all of it.
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
        std::string current;
        std::size_t start = 0;
        while (start <= line.size()) {
            std::size_t end = std::min(line.find(' ', start), line.size());
            std::string word = line.substr(start, end - start);
            // With 10 columns "The program" would need 3 + 1 + 7 = 11, so "The" becomes a line of
            // its own. A single word wider than the terminal is not split; writeText cuts it at
            // the edge.
            if (!current.empty() &&
                static_cast<int>(current.size() + 1 + word.size()) > p.columns) {
                wrapped.push_back(current);
                current.clear();
            }
            current += (current.empty() ? "" : " ") + word;
            start = end + 1;
        }
        wrapped.push_back(current);
    }
    // With more lines than rows the text starts at row 0, and writeText drops the lines below the
    // bottom.
    int top = std::max(0, (p.rows - static_cast<int>(wrapped.size())) / 2);
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        int left = std::max(0, (p.columns - static_cast<int>(wrapped[i].size())) / 2);
        p.writeText(top + static_cast<int>(i), left, wrapped[i], kTextLightGray, kTextBlack);
    }
    return p;
}

namespace {

void appendNumber(std::string& out, int n) {
    out += std::to_string(n);
}

// PC colour order (blue is 1) to the terminal's (red is 1).
constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void appendColour(std::string& out, ColourMode mode, int colour, bool background) {
    if (mode == ColourMode::Ansi16) {
        // Light colours have their own base: colour 12 as foreground is 90 + kAnsiOrder[4] = 91,
        // as background 101.
        int base = colour < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
        appendNumber(out, base + kAnsiOrder[colour & 7]);
        return;
    }
    std::uint8_t r, g, b;
    textColourRgb(colour, r, g, b);
    out += background ? "48;2;" : "38;2;";
    appendNumber(out, r);
    out += ';';
    appendNumber(out, g);
    out += ';';
    appendNumber(out, b);
}

} // namespace

void PictureWriter::moveTo(std::string& out, int row, int column) {
    // An unknown place is -1, which matches no cell, so the move is then written.
    if (row == row_ && column == column_) return;
    out += "\x1b[";
    appendNumber(out, row + 1);
    out += ';';
    appendNumber(out, column + 1);
    out += 'H';
    row_ = row, column_ = column;
}

void PictureWriter::colours(std::string& out, const TermCell& cell) {
    bool fg = cell.fg != fg_, bg = cell.bg != bg_;
    if (!fg && !bg) return;
    out += "\x1b[";
    if (fg) appendColour(out, mode_, cell.fg, false);
    if (fg && bg) out += ';';
    if (bg) appendColour(out, mode_, cell.bg, true);
    out += 'm';
    fg_ = cell.fg, bg_ = cell.bg;
}

std::string PictureWriter::update(const Picture& next) {
    std::string out;
    if (!valid_ || next.columns != shown_.columns || next.rows != shown_.rows) {
        out += "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
        cursorShown_ = false;
        // The sequence above leaves the cursor at the top left, hence 0 and 0; the colours become
        // -1, so the first cell written sets both.
        row_ = 0, column_ = 0, fg_ = -1, bg_ = -1;
        // No cell matches a character that never appears: everything is written.
        shown_ = Picture(next.columns, next.rows, TermCell{0, 255, 255});
        valid_ = true;
    }
    bool changed = false;
    for (int r = 0; r < next.rows; ++r)
        for (int c = 0; c < next.columns; ++c) {
            const TermCell& cell = next.at(r, c);
            if (cell == shown_.at(r, c)) continue;
            if (!changed && cursorShown_) {
                out += "\x1b[?25l"; // no cursor flickering over the screen while it changes
                cursorShown_ = false;
            }
            changed = true;
            // Neighbouring changed cells need no move, as writing one leaves the cursor on the
            // next; a skipped cell or a new row does.
            moveTo(out, r, c);
            colours(out, cell);
            // The terminal would act on a control character instead of showing it, so a space goes
            // out; shown_ still keeps the original, and the cell is not sent again.
            appendUtf8(out, cell.ch < 32 ? U' ' : cell.ch);
            // In the last column the terminal's cursor waits to wrap: its place is not certain.
            column_ = c + 1 < next.columns ? c + 1 : -1;
        }
    shown_.cells = next.cells;
    // The cursor is placed after the cells, since writing them moves it.
    if (next.cursorRow >= 0) {
        moveTo(out, next.cursorRow, next.cursorColumn);
        if (!cursorShown_) out += "\x1b[?25h";
        cursorShown_ = true;
    } else if (cursorShown_) {
        out += "\x1b[?25l";
        cursorShown_ = false;
    }
    shown_.cursorRow = next.cursorRow, shown_.cursorColumn = next.cursorColumn;
    return out;
}

} // namespace platform::terminal
