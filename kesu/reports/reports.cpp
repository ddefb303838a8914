#include "kesu/reports/reports.h"

#include "kesu/reports/charts.h"
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"

namespace kesu {

void RunReportsMenu() {
    ShowMenu(32);
    ShowTextBlock(32);
    SelectWindow('E');
    ClearWindow();
    for (;;) {
        const int item = ChooseMenuItem(32);
        switch (item) {
        case 1:
            ShowLandUseCharts();
            break;
        case 2:
            ShowClimateChart();
            break;
        case 3:
            ShowHerdChart();
            break;
        case 4:
            ShowPopulationChart();
            break;
        case 5:
            ShowDevelopmentChart();
            break;
        case 6:
            ShowTextBlock(326);
            WaitSpace();
            break;
        case 7:
            return;
        default:
            continue; // an item the menu file adds beyond the seven does nothing
        }
        ShowTextBlock(32);
        if (item <= 5) ShowMenu(32);
    }
}

} // namespace kesu
