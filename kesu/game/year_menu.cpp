#include "kesu/game/year_menu.h"

#include "kesu/game/protocol.h"
#include "kesu/game/saved_game.h"
#include "kesu/game/village.h"
#include "kesu/model/year.h"
#include "kesu/planning/planning.h"
#include "kesu/reports/reports.h"
#include "kesu/screen/keyinput.h"
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"
#include "platform/machine.h"
#include "runtime/program_stop.h"

namespace kesu {

namespace {

constexpr int kInhabitantsToGoOn = 13;

void SoundBell(int times) {
    for (int i = 0; i < times; ++i)
        platform::machine().bell();
}

// Item 4: the year's road from the confirmation to the end of the game.
// Returns true when the game has ended.
bool RunTheYear() {
    if (!ConfirmAction()) return false;
    VillageState& state = Village();
    runYear(state, VillageRandom());
    AppendProtocolLine();
    ShowStatus();
    if (state.debtAlarm && state.spendingCancelled) {
        SoundBell(5);
        ShowMessage(36);
        ReadAnyKey();
        SelectWindow('E');
        ClearWindow();
    }
    if (!state.gameOver) return false;
    SoundBell(4);
    const int ending = state.populationTotal < kInhabitantsToGoOn ? 13 : 15;
    ShowMessage(ending);
    // Saved before the wait, so that a window closed now loses nothing; the
    // wait keeps the ending readable before the main menu clears it.
    if (!SaveGame()) ShowMessage(ending);
    ReadAnyKey();
    return true;
}

} // namespace

namespace {

void RunOpenGame() {
    ShowMenu(3);
    ShowTextBlock(3);
    SelectWindow('E');
    ClearWindow();
    if (endedGameLoaded) {
        ShowMessage(37);
        ReadAnyKey();
        SelectWindow('E');
        ClearWindow();
    }
    endedGameLoaded = false;
    for (;;) {
        bool leave = false;
        switch (ChooseMenuItem(3)) {
        case 1:
            ShowStatus();
            break;
        case 2:
            RunReportsMenu();
            SelectWindow('A');
            ShowTextBlock(3);
            break;
        case 3:
            RunPlanningMenu();
            SelectWindow('A');
            ShowTextBlock(3);
            break;
        case 4:
            leave = RunTheYear();
            break;
        case 5:
            RunPrintMenu();
            ShowTextBlock(3);
            break;
        case 6:
            ShowTextBlock(36);
            WaitSpace();
            ShowTextBlock(3);
            break;
        case 7:
            ShowMessage(4);
            if (IsYes(InputLine(4, 1))) {
                SaveGame();
                return;
            }
            break;
        }
        ShowMenu(3);
        if (leave) return;
    }
}

} // namespace

void RunYearMenu() {
    try {
        RunOpenGame();
    } catch (const runtime::CloseRequest&) {
        // Closed from outside: saved as Ende saves, without the question. Too
        // little space waits for a key, which ends this too, unsaved.
        SaveGame();
        throw;
    }
}

} // namespace kesu
