#include "kesu/planning/planning.h"

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/dialogues.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {

namespace {

template <void (*dialogue)()> ItemEnd Open() {
    dialogue();
    return ItemEnd::Stay;
}

constexpr MenuItem kItems[] = {
    Action(Open<RunGrainDialogue>, AfterItem::TextThenMenu),
    Action(Open<RunHerdDialogue>, AfterItem::TextThenMenu),
    Action(Open<RunWellDialogue>, AfterItem::TextThenMenu),
    Action(Open<RunPopulationDialogue>, AfterItem::TextThenMenu),
    Action(Open<RunEquipmentDialogue>, AfterItem::TextThenMenu),
    Help(AfterItem::TextThenMenu),
    kReturnItem,
};

void Opening() {
    ShowMenu(kPlanningMenu.menu);
    ShowTextBlock(kPlanningMenu.textBlock);
    ClearMessageWindow();
}

} // namespace

constexpr MenuTable kPlanningMenu{33,      33,     336, "planning menu", kItems, AfterItem::Nothing,
                                  Opening, nullptr};

void RunPlanningMenu() {
    RunMenu(kPlanningMenu);
}

} // namespace kesu
