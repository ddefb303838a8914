#include "kesu/game/startup.h"

#include "kesu/game/main_menu.h"
#include "kesu/screen/screen.h"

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
    CloseGraphics();
    return 0;
}

} // namespace kesu
