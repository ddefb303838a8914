#pragma once
// The top of the program: the introduction screen and the main menu with its
// five entries (new game, resume, saved-game list, information, quit).

namespace kesu {

// When true, the main menu draws text block 2 at the top of its next pass.
extern bool redrawText;

void ShowIntro();
// Returns when entry 5 (quit) is chosen.
void RunMainMenu();
void StartNewGame();
void LoadSavedGame();
// True when a new game may be started under `playerName`.
bool CheckNewGameName();

} // namespace kesu
