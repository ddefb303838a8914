#pragma once
// The planning menu, opened from item 3 of the year menu.
namespace kesu {
void RunPlanningMenu();
}
