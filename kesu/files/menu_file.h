#pragma once
// The menus of KESU.MNU: ten items each, chosen by an item's first character.
// Read once at start-up, kept for the whole run.
#include "runtime/dostext.h"

#include <array>
#include <cstdint>
#include <string>

namespace kesu {

inline constexpr const char* kMenuFile = "KESU.MNU";
inline constexpr int kMenuItems = 10;
inline constexpr std::size_t kMenuItemLength = 7; // an item fills window M
// The menus the program keeps; other numbers in the file are passed over.
inline constexpr std::array<int, 18> kMenuNumbers = {1,   2,   3,   32,  33,  35,  321, 322,  323,
                                                     324, 325, 331, 332, 333, 334, 335, 3351, 3352};

struct MenuRecord {
    std::uint8_t count = 0; // items shown, 0 to 10
    // Item i at items[i - 1], always 7 characters: blanks beyond the text, so
    // an item read from an empty line begins with a blank.
    std::array<std::string, kMenuItems> items = blankItems();

    static std::array<std::string, kMenuItems> blankItems() {
        std::array<std::string, kMenuItems> blank;
        blank.fill(std::string(kMenuItemLength, ' '));
        return blank;
    }
};

// The record of a menu; an empty record for a number outside the table.
const MenuRecord& getMenu(int menu);

// Reads KESU.MNU from the current directory; a missing file stops with
// run-time error 2.
void loadMenus();
// The record rules on an open file: every record emptied first.
void readMenus(DosTextReader& in);

} // namespace kesu
