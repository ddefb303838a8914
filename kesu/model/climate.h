#pragma once
// Rainfall and the decorative temperature of a year, and the climate histories
// drawn at a new game.
#include "kesu/model/random.h"
#include "kesu/model/village_state.h"

#include <cstdint>
#include <functional>

namespace kesu {

// wave x randomInt(31) + rainfallBase + 30 x vegetationArea / landArea - 10,
// with wave = sin(360 k / 17) (radians); 0 below 10 cm.
Real drawRainfall(VillageState& s, RandomSource& random, std::int16_t k);

// One of 27 .. 32.
Real drawTemperature(RandomSource& random);

// Seeds from the clock, draws rainfallHistory[1..15], seeds again, draws
// temperatureHistory[1..15]. `readClock` is asked once for each seeding.
void initClimateHistories(VillageState& s, RandomSource& random,
                          const std::function<TimeOfDay()>& readClock);

} // namespace kesu
