#pragma once
// The game's name: the base name of its saved game (.spl) and protocol (.pkl).
#include <string>
#include <string_view>

namespace kesu {

// The name of the game in progress, at most 8 characters, never with a full stop.
extern std::string playerName;

// Everything from the first full stop on is cut off ("abc.xy" names abc.spl).
std::string CutAtFullStop(std::string_view name);

// A game name is a plain file name in the current directory: 1 to 8 letters,
// digits or one of ! # $ % & ' ( ) - @ ^ _ { } `. Anything else (a blank, a path
// separator, a wildcard) could reach another directory or fail in the file system.
bool IsGameName(std::string_view name);

// The file of `name` with `extension` (".spl" or ".pkl") in the current directory:
// an existing file whose name matches regardless of case, else the name as typed.
std::string GameFileName(std::string_view name, std::string_view extension);

} // namespace kesu
