/*
 * Finds the saved games in the current directory and draws their names in window A, in two
 * columns. Names are put in upper case, checked, sorted and freed of duplicates before drawing.
 */
#include "kesu/game/saved_game_list.h"

#include "kesu/game/game_name.h"
#include "kesu/screen/windows.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/text_case.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace kesu {

namespace {

constexpr std::size_t kShownNames = 38;
constexpr std::size_t kNamesPerColumn = 19;

} // namespace

// The directory order of today's systems is arbitrary, so the list is sorted;
// only names that can be resumed are listed.
std::vector<std::string> SavedGameNames() {
    std::vector<std::string> names;
    for (const std::string& entry : platform::findFiles("*.spl")) {
        std::string upper = platform::asciiUpper(entry);
        // The length test comes first because size() - 4 would wrap round for a shorter name.
        if (upper.size() < 4 || upper.compare(upper.size() - 4, 4, ".SPL") != 0) continue;
        std::string stem = upper.substr(0, upper.size() - 4);
        if (IsGameName(stem)) names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    // unique removes only neighbours, so it relies on the sort; abc.spl and ABC.SPL both give ABC
    // and are listed once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void ListSavedGames() {
    SelectWindow('A');
    ClearWindow();
    std::vector<std::string> names = SavedGameNames();
    for (std::size_t i = 0; i < names.size() && i < kShownNames; ++i) {
        // Index 18 is row 19 of the left column and index 19 is row 1 of the right one; index 37
        // is the last drawn.
        int x = i < kNamesPerColumn ? 16 : 104;
        int row = static_cast<int>(i % kNamesPerColumn) + 1;
        platform::machine().graphics().outTextXY(x, 8 * row, names[i]);
    }
}

} // namespace kesu
