#pragma once
// The village of the program run, and the time of day that seeds a new game.
#include "kesu/model/village.h"

#include <optional>

namespace kesu {

// The time of day of the stand-in PC's clock.
TimeOfDay ClockTimeOfDay();

// The weather a class shares: when set, every new game seeds from this time
// of day instead of the clock.
extern std::optional<TimeOfDay> weatherTime;

// What a new game's seedings read: the shared weather's time, else the clock.
TimeOfDay SeedingTimeOfDay();

} // namespace kesu
