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
    CloseScreen();
    return 0;
}

platform::ScreenTextLayout KesuScreenTextLayout() {
    enum { kGridM, kGridA, kGridE };
    platform::ScreenTextLayout layout;
    layout.grids = {{2, 2, 7, 21}, {62, 2, 32, 21}, {2, 176, 39, 2}};
    for (int row = 0; row < 21; ++row) {
        layout.lines.push_back({{kGridM, row, {}}, {-1, 0, "|"}, {kGridA, row, {}}});
    }
    for (int row = 0; row < 2; ++row) layout.lines.push_back({{kGridE, row, {}}});
    return layout;
}

} // namespace kesu
