/*
 * Draws a menu in window M and turns a key press into an item number. ChooseMenuItem asks
 * ReadMenuKey for a key, raises it to upper case and compares it with the first character of each
 * stored item; a key that matches none brings the prompt up again. The items come from the table
 * behind getMenu, so that has to be filled first.
 */
#include "kesu/screen/keyinput.h"
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/windows.h"

#include "platform/machine.h"
#include "platform/text_case.h"

namespace kesu {

void ShowMenu(int menu) {
    SelectWindow('M');
    ClearWindow();
    platform::Graphics& g = platform::machine().graphics();
    const MenuRecord& m = getMenu(menu);
    for (int i = 1; i <= m.count; ++i) {
        const std::string& item = m.items[i - 1];
        g.setColor(kTextColour);
        g.outTextXY(0, 16 * i, item);
        g.setColor(kAccentColour);
        g.outTextXY(0, 16 * i, std::string_view(item).substr(0, 1));
    }
}

char ReadMenuKey() {
    platform::Graphics& g = platform::machine().graphics();
    g.setColor(kTextColour);
    SelectWindow('E');
    ClearWindow();
    ShowMessage(kMenuPrompt.message);
    const char key = ReadPlainKey();
    const CellPosition at = MessageInputPosition(kMenuPrompt.message);
    g.outTextXY(at.x, at.y, std::string_view(&key, 1));
    return key;
}

int ChooseMenuItem(int menu) {
    for (;;) {
        const char key = UpCaseUmlaut(ReadMenuKey());
        const MenuRecord& m = getMenu(menu);
        int selected = 0;
        // Items compare as stored: the last of several with the same key wins.
        for (int i = 1; i <= m.count; ++i)
            if (m.items[i - 1][0] == key) selected = i;
        if (selected != 0) return selected;
    }
}

// ASCII upper-casing does not reach the umlauts, which lie above 127 in code page 437 and are
// mapped by hand: 132 becomes 142.
char UpCaseUmlaut(char c) {
    switch (static_cast<unsigned char>(c)) {
    case 129:
        return static_cast<char>(154); // ü
    case 132:
        return static_cast<char>(142); // ä
    case 148:
        return static_cast<char>(153); // ö
    default:
        return platform::asciiUpper(c);
    }
}

} // namespace kesu
