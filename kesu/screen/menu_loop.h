#pragma once
// A menu as a table: its number in KESU.MNU, the text block beside it, its
// help page and what each item does, run by one loop. The data checker reads
// the same tables: a menu must offer as many items as its table has.
#include <span>

namespace kesu {

// What an item's action leaves to do.
enum class ItemEnd {
    Stay,            // the menu goes on
    Leave,           // the menu is left at once
    RedrawThenLeave, // drawn again as after the item, then left
};

// What is drawn again after an item.
enum class AfterItem {
    Nothing,
    JustMenu,
    Text, // the menu's text block
    TextThenMenu,
    WindowATextThenMenu, // window A selected first
};

struct MenuItem {
    enum class Kind { Action, Help, Return };
    Kind kind = Kind::Action;
    ItemEnd (*run)() = nullptr; // Action
    AfterItem after = AfterItem::Nothing;
};

struct MenuTable {
    int menu;
    int textBlockNumber;
    int helpBlock;
    const char* name; // for the data checker's reports
    std::span<const MenuItem> items;
    AfterItem beyond;     // after an item that the menu file adds beyond the table
    void (*opening)();    // before the first choice; may be null
    void (*eachChoice)(); // before every choice; may be null
    // Pages the help item shows after its help page, each until the space bar.
    std::span<const int> moreHelp = {};
};

constexpr MenuItem Action(ItemEnd (*run)(), AfterItem after) {
    return {MenuItem::Kind::Action, run, after};
}
constexpr MenuItem HelpItem(AfterItem after) {
    return {MenuItem::Kind::Help, nullptr, after};
}
inline constexpr MenuItem kReturnItem{MenuItem::Kind::Return};

// The action of an item that runs `run` and stays in the menu.
template <void (*run)()> ItemEnd Stays() {
    run();
    return ItemEnd::Stay;
}

// The menu in window M, its text block in window A and window E cleared, as
// a submenu opens.
void ShowMenuScreen(const MenuTable& table);

// Chooses items until one leaves the menu.
void RunMenu(const MenuTable& table);

} // namespace kesu
