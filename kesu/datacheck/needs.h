#pragma once
// What the screens of kesu need of the data files: which menus, text blocks and
// messages they use, how many items each menu must offer, which cells of a text
// block the program draws on, and how much room each prompt leaves for its entry.
#include "kesu/files/message_file.h"

#include <string>
#include <vector>

namespace kesu::datacheck {

// A run of cells on one text row of window A that the program draws on.
struct CellRun {
    int row;
    int column;
    int count;
    std::string what;
};

struct MenuNeed {
    int number;
    int items;        // items the menu loop selects by position; 0: only shown
    std::string role; // for the problem reports
};

struct BlockNeed {
    int number;
    std::string role;
    std::vector<CellRun> drawn; // must stay blank in the block
};

struct MessageNeed {
    int number;
    const char* role;
    int entryWidth = 0;   // characters typed or echoed after the last one shown
    bool oneLine = false; // only line 1 is ever shown
    // Characters of each line that are shown.
    int maxWidth = static_cast<int>(kMessageLineLength);
    bool optional = false; // a translation the program can do without
    bool fileName = false; // line 1 holds {} once, where the program puts a file's name
};

const std::vector<MenuNeed>& menuNeeds();
const std::vector<BlockNeed>& blockNeeds();
const std::vector<MessageNeed>& messageNeeds();

} // namespace kesu::datacheck
