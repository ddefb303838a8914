#pragma once
// How a screen reads as text: the console's 80 x 25 cells, or for the graphics
// screen the text recognised on the grids where the program writes, composed
// into lines by a layout the program registers (the platform knows no game).
#include "platform/recognise.h"

#include <string>
#include <vector>

namespace platform {

class TextConsole;

// One piece of a line: row `row` (from 0) of grid `grid`, or, with grid < 0,
// the literal UTF-8 text.
struct TextSegment {
    int grid = -1;
    int row = 0;
    std::string literal;
};

// kesu's three windows, for example: 21 lines of row r of `M`, "|", row r of
// `A`, then the two rows of `E`:
//   layout.grids = {{2, 2, 7, 21}, {62, 2, 32, 21}, {2, 176, 39, 2}};
//   for (int r = 0; r < 21; ++r) layout.lines.push_back({{0, r, {}}, {-1, 0, "|"}, {1, r, {}}});
//   for (int r = 0; r < 2; ++r) layout.lines.push_back({{2, r, {}}});
struct ScreenTextLayout {
    std::vector<TextGrid> grids;
    std::vector<std::vector<TextSegment>> lines;

    // The screen's own 8-pixel grid: 25 lines of 40 characters.
    static ScreenTextLayout wholeScreen();
};

// The lines of the graphics screen by `layout`, UTF-8, each at its full width.
std::vector<std::string> graphicsScreenText(const Framebuffer& frame,
                                            const ScreenTextLayout& layout);
// The 25 lines of the console, UTF-8, 80 characters each.
std::vector<std::string> consoleScreenText(const TextConsole& console);

} // namespace platform
