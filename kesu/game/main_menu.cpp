#include "kesu/game/main_menu.h"

#include "kesu/game/free_space.h"
#include "kesu/game/game_name.h"
#include "kesu/game/protocol.h"
#include "kesu/game/saved_game.h"
#include "kesu/game/saved_game_list.h"
#include "kesu/game/village.h"
#include "kesu/game/year_menu.h"
#include "kesu/model/scenario.h"
#include "kesu/model/year.h"
#include "kesu/screen/editor.h"
#include "kesu/screen/keyinput.h"
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace kesu {

bool redrawText = true;

namespace {

constexpr int kRefusalPauseMs = 3000;

// Reads a game name behind message `message`, cut to 8 characters and before
// its first full stop.
std::string ReadGameName(int message) {
    SelectWindow('E');
    ClearWindow();
    ShowMessage(message);
    CellPosition input = MessageInputPosition(message);
    std::string typed = EditLine(input.x, input.y, 8);
    return CutAtFullStop(typed.substr(0, 8));
}

// A refusal stands for 3 seconds; then the main menu returns.
void ShowRefusal(int message) {
    ShowMessage(message);
    platform::machine().delay(kRefusalPauseMs);
}

} // namespace

void ShowIntro() {
    ShowMenu(1);
    ShowTextBlock(1);
    SelectWindow('E');
    ClearWindow();
    ShowMessage(23);
    while (ReadPlainKey() != ' ') {
    }
}

void RunMainMenu() {
    for (;;) {
        if (redrawText) ShowTextBlock(2);
        SelectWindow('E');
        ClearWindow();
        ShowMenu(2);
        Village().gameOver = false;
        Village().deepDebtLastYear = false;
        ResetPreviousYearValues();
        switch (ChooseMenuItem(2)) {
        case 1:
            StartNewGame();
            break;
        case 2:
            LoadSavedGame();
            break;
        case 3:
            ListSavedGames();
            redrawText = false;
            break;
        case 4:
            ShowTextBlock(23);
            redrawText = true;
            WaitSpace();
            break;
        case 5:
            return;
        }
    }
}

void ResetPreviousYearValues() {
    resetPreviousYearValues(Village());
}

bool CheckNewGameName() {
    if (playerName.empty()) return false;
    playerName = CutAtFullStop(playerName);
    if (!IsGameName(playerName)) {
        ShowRefusal(39);
        return false;
    }
    if (platform::fileAttributes(GameFileName(playerName, ".spl")) == platform::kFileFound) {
        ShowMessage(17);
        return IsYes(InputLine(17, 1));
    }
    return true;
}

void StartNewGame() {
    playerName = ReadGameName(6);
    if (!CheckNewGameName()) return;
    VillageState& state = Village();
    loadScenario(state);
    if (EnoughFreeSpace(kFreeSpaceForNewProtocol)) CreateProtocolFile();
    runFirstYear(state, VillageRandom(), ClockTimeOfDay);
    AppendProtocolLine();
    state.gameOver = false;
    state.deepDebtLastYear = false;
    endedGameLoaded = false;
    RunYearMenu();
    redrawText = true;
}

void LoadSavedGame() {
    playerName = ReadGameName(8);
    redrawText = true;
    if (playerName.empty()) return;
    // A name that is no plain file name of this directory touches no file at all.
    if (!IsGameName(playerName)) {
        ShowRefusal(39);
        return;
    }
    loadScenario(Village());
    if (platform::fileAttributes(GameFileName(playerName, ".pkl")) != platform::kFileFound)
        CreateProtocolFile();
    switch (platform::fileAttributes(GameFileName(playerName, ".spl"))) {
    case platform::kFileFound:
        if (ReadSavedGame()) {
            TrimProtocolToYear();
            RunYearMenu();
        } else {
            ShowRefusal(40);
        }
        break;
    case platform::kFileNotFound:
        ShowRefusal(9);
        break;
    case platform::kAccessDenied:
        ShowRefusal(7);
        break;
    default: // any other failure of the query returns without a word
        break;
    }
}

} // namespace kesu
