#pragma once
// The saved game of the game in progress: `playerName`.spl.

namespace kesu {

// Set by ReadSavedGame when the file records an ended game; the year menu
// announces it once (message 37) and clears it.
extern bool endedGameLoaded;
// Set when a resumed game's decisions file was started anew; the year menu
// says so once (message 49) and clears it.
extern bool decisionsFileRestarted;

// Writes the saved game after the free-space check. The new file is written
// beside the old one and then renamed over it, so a failed save keeps the old game.
// False when the disk was too full (message 38 shown and answered).
bool SaveGame();
// Writes the saved game where the program can end without warning (in the
// browser), as SaveGame would write it now (the decisions file noting it too);
// elsewhere nothing. Says nothing when it cannot: the next SaveGame does.
void KeepGameAfterYear();
// Reads the saved game into the village state and sets `endedGameLoaded`.
// False when the file cannot be read (damaged, truncated, wrong layout); the
// village state is then unchanged.
bool ReadSavedGame();

} // namespace kesu
