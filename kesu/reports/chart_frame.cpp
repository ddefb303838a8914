/*
 * Keeps a chart on the screen until the user returns: the outer loop draws everything, the inner
 * one waits for a choice, and breaking out of the inner loop causes the redraw.
 */
#include "kesu/reports/chart_frame.h"

#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"
#include "platform/machine.h"

namespace kesu {

namespace {
// The summary goes with the chart, also when the game is stopped while it is shown.
struct SummaryShown {
    ~SummaryShown() { platform::machine().setScreenSummary({}); }
};
} // namespace

void RunChartFrame(const charts::ChartCells& chart, const std::function<void()>& draw,
                   const ChartSummary& summary) {
    const SummaryShown shown;
    for (;;) {
        SelectWindow('E');
        ClearWindow();
        ShowMenu(chart.block);
        draw();
        if (summary) platform::machine().setScreenSummary(summary());
        // Drawing can leave another colour set, as the development chart's last series does.
        platform::machine().graphics().setColor(kTextColour);
        for (;;) {
            const int item = ChooseMenuItem(chart.block);
            if (item == 1) {
                PrintScreen();
                break;
            }
            if (item == 2) {
                // The help page replaces the chart, so its figures are withdrawn first; the redraw
                // sets them again.
                platform::machine().setScreenSummary({});
                ShowTextBlock(chart.help);
                WaitSpace();
                break;
            }
            if (item == 3) return;
        }
    }
}

} // namespace kesu
