#pragma once
// The reports menu, opened from item 2 of the year menu, and the development
// chart that the print menu sends to the print-screen picture. Both work on
// the village of the running game (currentVillage(), kept by the model).
#include "kesu/screen/menu_loop.h"

namespace kesu {

extern const MenuTable kReportsMenu;
void RunReportsMenu();
// Text block 325 in window A, then the chart; the caller sets the line colour
// back to 3.
void DrawDevelopmentChart();

} // namespace kesu
