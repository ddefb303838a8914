#pragma once
// The whole of kesu in the order of start-up.

namespace kesu {

// Printer, title page, resource files, graphics and frame, introduction and
// main menu; returns the exit code, 0 after the player quits.
int RunKesu();

} // namespace kesu
