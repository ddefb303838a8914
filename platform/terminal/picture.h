#pragma once
// What the terminal shows: a grid of cells, each one Unicode character in a
// pair of the 16 PC colours, and the cursor. The text screen, the text
// rendering of the graphics screen and the request to enlarge the terminal are
// all pictures; only the cells that differ from what is shown are written.
#include "platform/console.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::terminal {

struct TermCell {
    char32_t ch = U' ';
    std::uint8_t fg = kTextLightGray; // PC text colours 0..15
    std::uint8_t bg = kTextBlack;
    bool operator==(const TermCell&) const = default;
};

struct Picture {
    int columns = 0, rows = 0;
    std::vector<TermCell> cells;
    int cursorRow = -1, cursorColumn = -1; // from 0; -1: cursor hidden

    Picture() = default;
    Picture(int columns, int rows, TermCell fill = {});
    TermCell& at(int row, int column) { return cells[row * columns + column]; }
    const TermCell& at(int row, int column) const { return cells[row * columns + column]; }
    // Writes UTF-8 text from (row, column) on, cut at the right edge.
    void writeText(int row, int column, std::string_view utf8, std::uint8_t fg, std::uint8_t bg);
    bool operator==(const Picture&) const = default;
};

// Truecolour writes the adapter's exact colours; Ansi16 the terminal's own 16
// colours (its palette decides the shades).
enum class ColourMode : std::uint8_t { Truecolour, Ansi16 };

// The console as the terminal shows it: its characters as Unicode, its
// colours, and the cursor where the program has it.
Picture consolePicture(const TextConsole& console);

// A clear request to enlarge a terminal of `columns` x `rows` to the size needed.
Picture enlargeRequest(int columns, int rows, int neededColumns, int neededRows);

// Keeps what the terminal shows and writes the difference to the next picture.
class PictureWriter {
  public:
    explicit PictureWriter(ColourMode mode = ColourMode::Truecolour) : mode_(mode) {}
    // The escape sequences that turn the terminal from what it shows into
    // `next`; the first call (and the first after invalidate) clears the screen.
    std::string update(const Picture& next);
    // The terminal's content is unknown (resized, resumed, other output).
    void invalidate() { valid_ = false; }

  private:
    void moveTo(std::string& out, int row, int column);
    void colours(std::string& out, const TermCell& cell);

    ColourMode mode_;
    Picture shown_;
    bool valid_ = false;
    // The terminal's cursor and colours while writing; -1: unknown.
    int row_ = -1, column_ = -1, fg_ = -1, bg_ = -1;
    bool cursorShown_ = true;
};

} // namespace platform::terminal
