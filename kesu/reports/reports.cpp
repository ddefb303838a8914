/*
 * Runs the reports menu: a constant table ties five charts, a help item and the return item to the
 * menu loop, and names the function that shows the opening screen.
 */
#include "kesu/reports/reports.h"

#include "kesu/reports/charts.h"
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"

namespace kesu {

namespace {

constexpr MenuItem kItems[] = {
    Action(Stays<ShowLandUseCharts>, AfterItem::TextThenMenu),
    Action(Stays<ShowClimateChart>, AfterItem::TextThenMenu),
    Action(Stays<ShowHerdChart>, AfterItem::TextThenMenu),
    Action(Stays<ShowPopulationChart>, AfterItem::TextThenMenu),
    Action(Stays<ShowDevelopmentChart>, AfterItem::TextThenMenu),
    HelpItem(AfterItem::Text),
    kReturnItem,
};

// Relies on the header's declaration of kReportsMenu, since the table below in turn needs this
// function's address.
void ShowOpening() {
    ShowMenuScreen(kReportsMenu);
}

} // namespace

// An item the menu file adds beyond the seven does nothing.
constexpr MenuTable kReportsMenu{
    32, 32, 326, "reports menu", kItems, AfterItem::Nothing, ShowOpening, nullptr};

void RunReportsMenu() {
    RunMenu(kReportsMenu);
}

} // namespace kesu
