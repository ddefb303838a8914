#include "kesu/game/year_menu.h"

#include "kesu/game/clock_time.h"
#include "kesu/game/decisions_record.h"
#include "kesu/game/protocol.h"
#include "kesu/game/saved_game.h"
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

void SoundBell(int times) {
    for (int i = 0; i < times; ++i)
        platform::machine().bell();
}

// Item 4: the year's road from the confirmation to the end of the game.
// Returns true when the game has ended.
bool RunTheYear() {
    if (!ConfirmAction()) return false;
    VillageState& state = currentVillage();
    NoteYearDecisions();
    runYear(state, villageRandom());
    AppendProtocolLine();
    RecordYearDecisions();
    // An ended game is saved below, after its message.
    if (!state.gameOver) KeepGameAfterYear();
    ShowStatus();
    if (state.debtAlarm && state.spendingCancelled) {
        SoundBell(5);
        ShowMessage(kDebtAlarmMessage.message);
        ReadAnyKey();
        SelectWindow('E');
        ClearWindow();
    }
    if (!state.gameOver) return false;
    SoundBell(4);
    const int ending = state.populationTotal < kFewestInhabitants ? kFewInhabitantsEnding.message
                                                                  : kDebtEnding.message;
    ShowMessage(ending);
    // Saved before the wait, so that a window closed now loses nothing; the
    // wait keeps the ending readable before the main menu clears it.
    if (!SaveGame()) ShowMessage(ending);
    ReadAnyKey();
    return true;
}

// Item 4: the menu is drawn again, and left when the game has ended.
ItemEnd RunYearItem() {
    return RunTheYear() ? ItemEnd::RedrawThenLeave : ItemEnd::Stay;
}

// Item 7: saved and left at once when the player says yes.
ItemEnd SaveAndLeave() {
    ShowMessage(kSaveAndLeavePrompt.message);
    if (!IsYes(InputLine(kSaveAndLeavePrompt))) return ItemEnd::Stay;
    SaveGame();
    return ItemEnd::Leave;
}

constexpr MenuItem kItems[] = {
    Action(Stays<ShowStatus>, AfterItem::JustMenu),
    Action(Stays<RunReportsMenu>, AfterItem::WindowATextThenMenu),
    Action(Stays<RunPlanningMenu>, AfterItem::WindowATextThenMenu),
    Action(RunYearItem, AfterItem::JustMenu),
    Action(Stays<RunPrintMenu>, AfterItem::TextThenMenu),
    HelpItem(AfterItem::TextThenMenu),
    Action(SaveAndLeave, AfterItem::JustMenu),
};

void ShowOpening() {
    ShowMenuScreen(kYearMenu);
    if (endedGameLoaded) {
        ShowMessage(kEndedGameMessage.message);
        ReadAnyKey();
        SelectWindow('E');
        ClearWindow();
    }
    endedGameLoaded = false;
    // Said once, as the ended game is: the menu's prompt would hide it at once.
    if (decisionsFileRestarted) {
        ShowMessage(kDecisionsRestartedMessage.message);
        ReadAnyKey();
        SelectWindow('E');
        ClearWindow();
    }
    decisionsFileRestarted = false;
}

// After how to play: the rows of the status screen on two pages, then the
// words that every other page uses.
constexpr int kYearHelpPages[] = {37, 38, 34};

} // namespace

constexpr MenuTable kYearMenu{3,       3,       36, "year menu", kItems, AfterItem::JustMenu,
                              ShowOpening, nullptr, kYearHelpPages};

void RunYearMenu() {
    try {
        RunMenu(kYearMenu);
    } catch (const runtime::CloseRequest&) {
        // Closed from outside: saved as Ende saves, without the question. Too
        // little space waits for a key, which ends this too, unsaved.
        SaveGame();
        throw;
    }
}

} // namespace kesu
