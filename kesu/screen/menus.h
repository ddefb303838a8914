#pragma once
// The menus of KESU.MNU shown in window M, chosen by the first character of an
// item.
#include "kesu/files/menu_file.h"
#include "kesu/screen/windows.h"

namespace kesu {

static_assert(kMenuItemLength == kWindowM.columns());

// Window M cleared; item i on text row 2i in colour 3 with its first character
// over it in colour 2. The drawing colour is left at 2.
void ShowMenu(int menu);
// The menu prompt (message 2) in window E, one key, echoed at the prompt's
// input position, returned as read. Keys with extended codes (a 0 and a
// second code) are passed over whole.
char ReadMenuKey();
// Keys until one equals the first character of an item (the last such item
// wins); returns its number, 1 to count.
int ChooseMenuItem(int menu);
// The upper case of all key comparisons: a to z and the umlauts ä ö ü.
char UpCaseUmlaut(char c);

} // namespace kesu
