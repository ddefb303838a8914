/*
 * Keeps the menus in one table that readMenus fills and getMenu reads, both finding a menu's place
 * through recordSlot. A number without a slot is passed over in reading and gives an empty record
 * when asked for. getMenu returns a reference into the table, so reading again changes what
 * earlier callers hold.
 */
#include "kesu/files/menu_file.h"
#include "kesu/files/records.h"

#include "platform/files.h"

namespace kesu {

namespace {

std::array<MenuRecord, kMenuNumbers.size()> menus;

// Always 10 item lines, whatever they begin with: a short record takes the
// following header as an item.
void readMenu(DosTextReader& in, MenuRecord& menu) {
    menu = MenuRecord{};
    for (int i = 1; i <= kMenuItems && !in.eof(); ++i) {
        const std::string text = readRecordLine(in, kMenuItemLength);
        std::string& item = menu.items[i - 1];
        item.replace(0, text.size(), text);
        // Ends as the last item not beginning with a blank, so blank items before it are counted
        // too.
        if (item[0] != ' ') menu.count = static_cast<std::uint8_t>(i);
    }
}

} // namespace

const MenuRecord& getMenu(int menu) {
    static const MenuRecord empty{};
    const int slot = recordSlot(kMenuNumbers, menu);
    return slot < 0 ? empty : menus[slot];
}

void loadMenus() {
    DosTextReader in = DosTextReader::openFile(platform::resolveFileName(kMenuFile));
    readMenus(in);
}

void readMenus(DosTextReader& in) {
    for (MenuRecord& m : menus)
        m.count = 0;
    while (auto number = nextRecordHeader(in, 7))
        if (const int slot = recordSlot(kMenuNumbers, *number); slot >= 0)
            readMenu(in, menus[slot]);
}

} // namespace kesu
