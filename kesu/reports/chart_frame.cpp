/*
 * Runs a chart as two nested loops: the outer one draws everything, the inner one asks until an
 * item from 1 to 3 comes back. Leaving the inner loop means a full redraw.
 */
#include "kesu/reports/chart_frame.h"

#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"
#include "platform/machine.h"

namespace kesu {

void RunChartFrame(const charts::ChartCells& chart, const std::function<void()>& draw) {
    for (;;) {
        SelectWindow('E');
        ClearWindow();
        ShowMenu(chart.block);
        draw();
        // A chart may end in another colour, as the development chart does with its last series.
        platform::machine().graphics().setColor(kTextColour);
        for (;;) {
            const int item = ChooseMenuItem(chart.block);
            if (item == 1) {
                PrintScreen();
                break;
            }
            if (item == 2) {
                ShowTextBlock(chart.help);
                WaitSpace();
                break;
            }
            if (item == 3) return;
        }
    }
}

} // namespace kesu
