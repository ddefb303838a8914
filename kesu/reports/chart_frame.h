#pragma once
// What every chart shares: its own three-item menu (print, help, return) and
// the drawing done anew after each print and help.
#include "kesu/reports/chart_cells.h"

#include <functional>

namespace kesu {

// Window E cleared, the chart's menu, then `draw` (text block, chart and year
// label); line colour 3 and a choice: item 1 prints the screen, item 2 shows
// the help and waits for the space bar, item 3 returns. After 1 and 2 all is
// drawn again; any other item is passed over.
void RunChartFrame(const charts::ChartCells& chart, const std::function<void()>& draw);

} // namespace kesu
