#include "kesu/planning/planning.h"

namespace kesu {
// Placeholder until the dialogues land: returns to the year menu at once.
void RunPlanningMenu() {}
} // namespace kesu
