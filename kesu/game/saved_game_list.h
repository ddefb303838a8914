#pragma once
// Main-menu entry 3: the names of the saved games of the current directory.

#include <string>
#include <vector>

namespace kesu {

// The names of the saved games that can be resumed: the files NAME.spl (of any
// case) whose NAME is a game name, in upper case, sorted, each once.
std::vector<std::string> SavedGameNames();

// Draws up to 38 names in two columns of 19 in window A, sorted, in upper case.
void ListSavedGames();

} // namespace kesu
