/*
 * Offers the five planning dialogues, a help page and a return item as one menu table, which
 * RunMenu carries out.
 */
#include "kesu/planning/planning.h"

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/dialogues.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {

namespace {

constexpr MenuItem kItems[] = {
    Action(Stays<RunGrainDialogue>, AfterItem::TextThenMenu),
    Action(Stays<RunHerdDialogue>, AfterItem::TextThenMenu),
    Action(Stays<RunWellDialogue>, AfterItem::TextThenMenu),
    Action(Stays<RunPopulationDialogue>, AfterItem::TextThenMenu),
    Action(Stays<RunEquipmentDialogue>, AfterItem::TextThenMenu),
    HelpItem(AfterItem::TextThenMenu),
    kReturnItem,
};

// Table and function refer to each other: the table holds this function, so kPlanningMenu must be
// declared before this point.
void ShowOpening() {
    ShowMenuScreen(kPlanningMenu);
}

} // namespace

constexpr MenuTable kPlanningMenu{
    33, 33, 336, "planning menu", kItems, AfterItem::Nothing, ShowOpening, nullptr};

void RunPlanningMenu() {
    RunMenu(kPlanningMenu);
}

} // namespace kesu
