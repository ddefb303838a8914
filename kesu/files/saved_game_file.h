#pragma once
// The saved game: the village state as 98 lines of decimal text in a fixed
// order. Values keep the precision of their text (3 decimals, prices 2, the
// exponent forms 9 or 11 digits).
#include "kesu/files/file_error.h"
#include "kesu/model/village_state.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kesu {

// playerName followed by ".spl".
std::filesystem::path savedGameFileName(std::string_view playerName);

// The lock of a game while it is played (kesu, kesu-sim): playerName in lower
// case followed by ".lck", so that every spelling of one game takes one lock.
std::filesystem::path gameLockFileName(std::string_view playerName);

// The whole file. A real 15.3 (or price 10.2) text that fills its field or
// more is written in full after one blank, so that it reads back right.
std::string savedGameText(const VillageState& s);

// Writes the file so that it is either the old one or the whole new one.
FileResult writeSavedGame(const std::filesystem::path& file, const VillageState& s);

struct SavedGameRead {
    FileResult result;      // error 2 / 5 / 100 from the file, or kDamagedSavedGame
    bool endedGame = false; // the end-of-game line contains TRUE
    int line = 0;           // of a damaged file: the line where reading failed
    bool ok() const noexcept { return result.ok(); }
};

// A file whose text does not fit the layout, or that ends too early.
inline constexpr int kDamagedSavedGame = 106;

// Reads the values into `s` (gameOver is not taken from the file). On any
// failure `s` is left as it was.
SavedGameRead readSavedGameText(std::string_view text, VillageState& s);
SavedGameRead readSavedGameFile(const std::filesystem::path& file, VillageState& s);
// The same, true on success, with the end-of-game line in `endedGame`.
bool readSavedGameFile(const std::filesystem::path& file, VillageState& s, bool& endedGame);

} // namespace kesu
