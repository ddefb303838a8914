#pragma once
// The planning menu, opened from item 3 of the year menu.
#include "kesu/screen/menu_loop.h"

namespace kesu {

extern const MenuTable kPlanningMenu;
void RunPlanningMenu();

} // namespace kesu
