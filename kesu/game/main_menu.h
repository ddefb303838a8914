#pragma once
// The top of the program: the introduction screen and the main menu with its
// five entries (new game, resume, saved-game list, information, quit).
#include "kesu/screen/menu_loop.h"

namespace kesu {

extern const MenuTable kMainMenu;
// The introduction: a menu and a text block of this number.
inline constexpr int kIntroductionScreen = 1;

// When true, the main menu draws text block 2 at the top of its next pass.
extern bool redrawText;

void ShowIntro();
// Returns when entry 5 (quit) is chosen.
void RunMainMenu();
void StartNewGame();
void LoadSavedGame();
// True when a new game may be started under `playerName`; the game is then
// locked until it has been played.
bool CheckNewGameName();
// True when the game's lock is still this program's (or none could be made);
// false, after the game-in-use message, when someone removed the lock file
// and another player may have the game now: nothing of it is then written.
bool GameStillLocked();
// The same, without a word.
bool GameLockKept();
// Zeroes the previous-year figures and pending orders (28 reals, 8 integers);
// run on every pass of the main menu, so a resumed game gets them from its file.
void ResetPreviousYearValues();

} // namespace kesu
