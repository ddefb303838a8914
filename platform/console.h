#pragma once
// The 80 x 25 text screen: cells of a code page 437 character and a colour pair,
// a cursor and the current colours. Rows and columns count from 1.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kConsoleColumns = 80;
inline constexpr int kConsoleRows = 25;

// The 16 PC text colours.
enum TextColour : std::uint8_t {
    kTextBlack,
    kTextBlue,
    kTextGreen,
    kTextCyan,
    kTextRed,
    kTextMagenta,
    kTextBrown,
    kTextLightGray,
    kTextDarkGray,
    kTextLightBlue,
    kTextLightGreen,
    kTextLightCyan,
    kTextLightRed,
    kTextLightMagenta,
    kTextYellow,
    kTextWhite
};
// RGB of a text colour (the old colour adapter's values).
void textColourRgb(int colour, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = kTextLightGray;
    std::uint8_t bg = kTextBlack;
    bool operator==(const Cell&) const = default;
};

class TextConsole {
  public:
    TextConsole() { clear(); }

    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    // Writes a cell directly; the cursor does not move, nothing scrolls.
    void put(int row, int column, std::uint8_t ch);

    void setColours(int foreground, int background);
    int foreground() const { return fg_; }
    int background() const { return bg_; }
    void setBorder(int colour) { border_ = static_cast<std::uint8_t>(colour & 15); }
    int border() const { return border_; }

    // All 25 rows blank in the current colours; cursor to (1, 1).
    void clear();
    void locate(int row, int column); // clamped to the screen
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }

    // The screen's own writing rule: the character goes to the cursor and the
    // cursor advances; after column 80 it goes to column 1 of the next row, and
    // after the last cell of row 25 all 25 rows scroll up by one (the cursor
    // stays on row 25). No character has a control meaning.
    void write(std::uint8_t ch);
    void write(std::string_view cp437Text);

    // Rows first..last move up by one; `last` becomes blank in the current colours.
    void scrollUp(int first = 1, int last = kConsoleRows);
    // A blank line at `row` in the current colours; rows below move down, row 25 is lost.
    void insertLine(int row);

    // Row `row` as UTF-8, all 80 columns.
    std::string rowText(int row) const;
    bool operator==(const TextConsole&) const = default;

  private:
    static int index(int row, int column) { return (row - 1) * kConsoleColumns + (column - 1); }

    std::array<Cell, kConsoleColumns * kConsoleRows> cells_{};
    std::uint8_t fg_ = kTextLightGray, bg_ = kTextBlack, border_ = kTextBlack;
    int row_ = 1, column_ = 1;
    bool cursorVisible_ = true;
};

} // namespace platform
