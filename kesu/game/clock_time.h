#pragma once
// The village of the program run, and the time of day that seeds a new game.
#include "kesu/model/village.h"

namespace kesu {

// The time of day of the stand-in PC's clock.
TimeOfDay ClockTimeOfDay();

} // namespace kesu
