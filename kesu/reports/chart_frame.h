#pragma once
// What every chart shares: its own three-item menu (print, help, return) and
// the drawing done anew after each print and help.
#include "kesu/reports/chart_cells.h"

#include <functional>
#include <string>
#include <vector>

namespace kesu {

// Window E cleared, the chart's menu, then `draw` (text block, chart and year
// label); line colour 3 and a choice: item 1 prints the screen, item 2 shows
// the help and waits for the space bar, item 3 returns. After 1 and 2 all is
// drawn again; any other item is passed over. While the chart is shown, the
// machine holds `summary`'s lines: its figures in words (none when empty).
using ChartSummary = std::function<std::vector<std::string>()>;
void RunChartFrame(const charts::ChartCells& chart, const std::function<void()>& draw,
                   const ChartSummary& summary = {});

} // namespace kesu
