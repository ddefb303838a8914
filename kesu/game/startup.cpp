/*
 * Runs the program from start to exit. Menus, text blocks and messages are loaded before the
 * graphics start, so that a missing file is reported on the text screen.
 */
#include "kesu/game/startup.h"

#include "kesu/game/main_menu.h"
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/printer.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/title.h"
#include "kesu/screen/windows.h"
#include "platform/machine.h"

namespace kesu {

int RunKesu() {
    OpenPrinter();
    ShowTitleScreen();
    LoadMenus();
    LoadTextBlocks();
    LoadMessages();
    InitScreen();
    DrawFrame();
    ShowIntro();
    RunMainMenu();
    platform::machine().enterText();
    return 0;
}

} // namespace kesu
