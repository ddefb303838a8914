#pragma once
// The demo's screens, drawn by the demo program and by the benchmark of the
// bytes the terminal is sent: three windows as a program registers them, a
// menu with coloured selection letters, a text, a message line and a chart.
#include "platform/graphics.h"
#include "platform/screen_text.h"

#include <string>

namespace platform::terminal::demo {

// M (7 x 21 cells at (2, 2)) and A (32 x 21 at (62, 2)) side by side, E (39 x 2
// at (2, 176)) below.
ScreenTextLayout threeWindows();
// The three frame rectangles, one pixel outside the windows.
void drawDemoFrame(Graphics& g);
// Four items, the mark '>' before item `mark`.
void drawMenu(Graphics& g, int mark);
// A heading, the codes of the last key and, with `chart`, a pie and bars.
void drawWork(Graphics& g, const std::string& keyText, bool chart);
void drawMessage(Graphics& g, const std::string& text);

} // namespace platform::terminal::demo
