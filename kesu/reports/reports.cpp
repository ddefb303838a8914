#include "kesu/reports/reports.h"

#include "kesu/reports/charts.h"
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"

namespace kesu {

namespace {

template <void (*chart)()> ItemEnd Show() {
    chart();
    return ItemEnd::Stay;
}

constexpr MenuItem kItems[] = {
    Action(Show<ShowLandUseCharts>, AfterItem::TextThenMenu),
    Action(Show<ShowClimateChart>, AfterItem::TextThenMenu),
    Action(Show<ShowHerdChart>, AfterItem::TextThenMenu),
    Action(Show<ShowPopulationChart>, AfterItem::TextThenMenu),
    Action(Show<ShowDevelopmentChart>, AfterItem::TextThenMenu),
    Help(AfterItem::Text),
    kReturnItem,
};

void Opening() {
    ShowMenu(kReportsMenu.menu);
    ShowTextBlock(kReportsMenu.textBlock);
    SelectWindow('E');
    ClearWindow();
}

} // namespace

// An item the menu file adds beyond the seven does nothing.
constexpr MenuTable kReportsMenu{32,      32,     326, "reports menu", kItems, AfterItem::Nothing,
                                 Opening, nullptr};

void RunReportsMenu() {
    RunMenu(kReportsMenu);
}

} // namespace kesu
