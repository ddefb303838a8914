#include "kesu/game/main_menu.h"

#include "kesu/files/saved_game_file.h"
#include "kesu/game/clock_time.h"
#include "kesu/game/decisions_record.h"
#include "kesu/game/free_space.h"
#include "kesu/game/game_name.h"
#include "kesu/game/protocol.h"
#include "kesu/game/saved_game.h"
#include "kesu/game/saved_game_list.h"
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
#include "platform/safe_file.h"

#include <cerrno>

namespace kesu {

bool redrawText = true;

namespace {

constexpr int kRefusalPauseMs = 3000;

// Held while a game is played, so that a second player of the same game (another
// program in this folder) is told so instead of both writing its files.
platform::FileLock gameLock;

// Gives the lock back however the game is left: also when a closed window or a
// signal unwinds through here, so that no lock file stays behind.
struct LockGivenBack {
    ~LockGivenBack() { gameLock.release(); }
};

// Reads a game name behind its prompt, cut to 8 characters and before its
// first full stop.
// The row of window E that the answer leaves free while it is typed.
int nameHintRow = 0;

// An umlaut or a tilde cannot stand in a file name, and the editor leaves it
// out: message 49 on the free row says so, instead of the key just vanishing.
void ShowNameHint() {
    FieldOut(0, 8 * nameHintRow, static_cast<int>(kMessageLineLength),
             getMessage(kNameCharacterMessage.message).lines[0]);
}

std::string ReadGameName(const Prompt& prompt) {
    SelectWindow('E');
    ClearWindow();
    ShowMessage(prompt.message);
    CellPosition input = MessageInputPosition(prompt.message);
    nameHintRow = input.y == 0 ? 1 : 0;
    std::string typed = EditLine(input.x, input.y, prompt.width, ShowNameHint);
    return CutAtFullStop(typed.substr(0, 8));
}

// A refusal stands for 3 seconds; then the main menu returns.
void ShowRefusal(int message) {
    ShowMessage(message);
    platform::machine().delay(kRefusalPauseMs);
}

// True when the game `playerName` is not in use and is now locked for this
// program. Where no lock can be made at all (a read-only folder, where no game
// can be saved either) the game is played unlocked; a lock name that holds a
// folder or another's unreadable file is refused as a locked game.
bool LockGame() {
    if (gameLock.acquire(gameLockFileName(playerName).string(), platform::FileLock::Wait::Never))
        return true;
    if (errno == platform::kLockNameTaken) {
        ShowRefusal(kLockedMessage.message);
        return false;
    }
    if (errno != EWOULDBLOCK) return true;
    ShowRefusal(kGameInUseMessage.message);
    return false;
}

} // namespace

bool GameLockKept() {
    return !gameLock.held() || gameLock.stillHeld();
}

bool GameStillLocked() {
    if (GameLockKept()) return true;
    ShowRefusal(kGameInUseMessage.message);
    return false;
}

void ShowIntro() {
    ShowMenu(kIntroductionScreen);
    ShowTextBlock(kIntroductionScreen);
    SelectWindow('E');
    ClearWindow();
    ShowMessage(kIntroductionMessage.message);
    while (ReadPlainKey() != ' ') {
    }
}

namespace {

void RedrawBeforeChoice() {
    if (redrawText) ShowTextBlock(kMainMenu.textBlockNumber);
    SelectWindow('E');
    ClearWindow();
    ShowMenu(kMainMenu.menu);
    currentVillage().gameOver = false;
    currentVillage().deepDebtLastYear = false;
    ResetPreviousYearValues();
}

ItemEnd List() {
    ListSavedGames();
    redrawText = false;
    return ItemEnd::Stay;
}

// The information page, drawn over by the main menu's text on the next pass.
ItemEnd Information() {
    ShowTextBlock(kMainMenu.helpBlock);
    redrawText = true;
    WaitSpace();
    return ItemEnd::Stay;
}

constexpr MenuItem kItems[] = {
    Action(Stays<StartNewGame>, AfterItem::Nothing),
    Action(Stays<LoadSavedGame>, AfterItem::Nothing),
    Action(List, AfterItem::Nothing),
    Action(Information, AfterItem::Nothing),
    kReturnItem,
};

} // namespace

constexpr MenuTable kMainMenu{
    2, 2, 23, "main menu", kItems, AfterItem::Nothing, nullptr, RedrawBeforeChoice};

void RunMainMenu() {
    RunMenu(kMainMenu);
}

void ResetPreviousYearValues() {
    zeroYearRecord(currentVillage());
}

bool CheckNewGameName() {
    if (playerName.empty()) return false;
    playerName = CutAtFullStop(playerName);
    if (!IsGameName(playerName)) {
        ShowRefusal(kRefusedNameMessage.message);
        return false;
    }
    switch (platform::fileAttributes(GameFileName(playerName, ".spl"))) {
    case platform::kFileFound:
        if (!LockGame()) return false;
        ShowMessage(kOverwritePrompt.message);
        if (IsYes(InputLine(kOverwritePrompt))) return true;
        gameLock.release();
        return false;
    case platform::kAccessDenied:
        // Another user's game, or no file at all: it could neither be asked about
        // nor replaced at the end of the game, so the name is refused now.
        ShowRefusal(kLockedMessage.message);
        return false;
    default:
        return LockGame();
    }
}

void StartNewGame() {
    playerName = ReadGameName(kNewGamePrompt);
    if (!CheckNewGameName()) return;
    LockGivenBack unlock;
    VillageState& state = currentVillage();
    loadScenario(state);
    if (EnoughFreeSpace(kFreeSpaceForNewProtocol)) CreateProtocolFile();
    const Real divisor = state.fertilizerDivisor;
    std::vector<TimeOfDay> seedings;
    runFirstYear(state, villageRandom(), [&] {
        seedings.push_back(SeedingTimeOfDay());
        return seedings.back();
    });
    AppendProtocolLine();
    StartDecisionsRecord(seedings, divisor);
    state.gameOver = false;
    state.deepDebtLastYear = false;
    endedGameLoaded = false;
    RunYearMenu();
    redrawText = true;
}

void LoadSavedGame() {
    playerName = ReadGameName(kSavedGamePrompt);
    redrawText = true;
    if (playerName.empty()) return;
    // A name that is no plain file name of this directory touches no file at all.
    if (!IsGameName(playerName)) {
        ShowRefusal(kRefusedNameMessage.message);
        return;
    }
    if (!LockGame()) return;
    LockGivenBack unlock;
    loadScenario(currentVillage());
    if (platform::fileAttributes(GameFileName(playerName, ".pkl")) != platform::kFileFound)
        CreateProtocolFile();
    switch (platform::fileAttributes(GameFileName(playerName, ".spl"))) {
    case platform::kFileFound: {
        // Loading does not reseed: the run's generator and divisor go on.
        const std::uint32_t seed = villageRandom().randomSeed;
        const Real divisor = currentVillage().fertilizerDivisor;
        if (ReadSavedGame()) {
            TrimProtocolToYear();
            decisionsFileRestarted = ResumeDecisionsRecord(seed, divisor);
            RunYearMenu();
        } else {
            ShowRefusal(kUnreadableGameMessage.message);
        }
        break;
    }
    case platform::kFileNotFound:
        ShowRefusal(kNotFoundMessage.message);
        break;
    case platform::kAccessDenied:
        ShowRefusal(kLockedMessage.message);
        break;
    default: // any other failure of the query returns without a word
        break;
    }
}

} // namespace kesu
