/*
 * Runs a menu from its table: choose an item, carry out its action or help pages, redraw what the
 * item asks for, and choose again until an item leaves. An action decides through ItemEnd whether
 * the loop goes on, and AfterItem decides how much of the screen RedrawAfter restores. RunMenu
 * does not draw the menu before the first choice, so the screen has to be there already or come
 * from the table's opening function.
 */
#include "kesu/screen/menu_loop.h"

#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"

namespace kesu {

namespace {

void RedrawAfter(const MenuTable& table, AfterItem after) {
    switch (after) {
    case AfterItem::Nothing:
        break;
    case AfterItem::JustMenu:
        ShowMenu(table.menu);
        break;
    case AfterItem::Text:
        ShowTextBlock(table.textBlockNumber);
        break;
    case AfterItem::WindowATextThenMenu:
        SelectWindow('A');
        [[fallthrough]];
    case AfterItem::TextThenMenu:
        ShowTextBlock(table.textBlockNumber);
        ShowMenu(table.menu);
        break;
    }
}

} // namespace

void ShowMenuScreen(const MenuTable& table) {
    ShowMenu(table.menu);
    ShowTextBlock(table.textBlockNumber);
    SelectWindow('E');
    ClearWindow();
}

void RunMenu(const MenuTable& table) {
    if (table.opening) table.opening();
    for (;;) {
        if (table.eachChoice) table.eachChoice();
        const int chosen = ChooseMenuItem(table.menu);
        if (chosen < 1 || chosen > static_cast<int>(table.items.size())) {
            RedrawAfter(table, table.beyond);
            continue;
        }
        const MenuItem& item = table.items[static_cast<std::size_t>(chosen - 1)];
        ItemEnd end = ItemEnd::Stay;
        switch (item.kind) {
        case MenuItem::Kind::Return:
            return;
        case MenuItem::Kind::Help:
            ShowTextBlock(table.helpBlock);
            WaitSpace();
            for (int page : table.moreHelp) {
                ShowTextBlock(page);
                WaitSpace();
            }
            break;
        case MenuItem::Kind::Action:
            end = item.run();
            break;
        }
        // Leave skips the redraw, while RedrawThenLeave returns only after it, so the order of
        // these three lines matters.
        if (end == ItemEnd::Leave) return;
        RedrawAfter(table, item.after);
        if (end == ItemEnd::RedrawThenLeave) return;
    }
}

} // namespace kesu
