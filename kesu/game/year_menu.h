#pragma once
// The year menu of a game in progress, its status screen and its print menu.
#include "kesu/screen/menu_loop.h"

namespace kesu {

extern const MenuTable kYearMenu;
extern const MenuTable kPrintMenu;

// Runs until the player saves and leaves or the game has ended. Closing the
// window or the terminal, or an ending signal, saves the game on the way out.
void RunYearMenu();
// The two columns of figures (last year, this year) in window A.
void ShowStatus();
void RunPrintMenu();

} // namespace kesu
