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
