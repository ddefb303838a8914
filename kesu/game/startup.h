#pragma once
// The whole of kesu in the order of start-up.
#include "platform/screen_text.h"

namespace kesu {

// Printer, title page, resource files, graphics and frame, introduction and
// main menu; returns the exit code, 0 after the player quits.
int RunKesu();

// How kesu's graphics screen reads as text: 21 lines of window M (7 cells),
// a bar and window A (32 cells), then the two rows of window E (39 cells).
platform::ScreenTextLayout KesuScreenTextLayout();

} // namespace kesu
