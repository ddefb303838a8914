#pragma once
// The one village of the program run and its random source, reached by every
// subsystem of kesu, and the time of day that seeds a new game.
#include "kesu/model/random.h"
#include "kesu/model/village_state.h"

namespace kesu {

VillageState& Village();
RandomSource& VillageRandom();
// The time of day of the stand-in PC's clock.
TimeOfDay ClockTimeOfDay();

} // namespace kesu
