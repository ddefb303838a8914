/*
 * Takes the player from title page to exit; the three resource files load before InitScreen, so a
 * missing one can end the run while the text screen still stands.
 */
#include "kesu/game/startup.h"

#include "kesu/files/menu_file.h"
#include "kesu/files/message_file.h"
#include "kesu/files/textblock_file.h"
#include "kesu/game/main_menu.h"
#include "kesu/screen/printer.h"
#include "kesu/screen/title.h"
#include "kesu/screen/windows.h"
#include "platform/machine.h"

namespace kesu {

int RunKesu() {
    OpenPrinter();
    ShowTitleScreen();
    loadMenus();
    loadTextBlocks();
    loadMessages();
    InitScreen();
    DrawFrame();
    ShowIntro();
    RunMainMenu();
    platform::machine().enterText();
    return 0;
}

} // namespace kesu
