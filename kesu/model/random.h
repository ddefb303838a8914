#pragma once
// The one random source of the village model: a 32-bit linear congruential
// generator, seeded from the time of day at a new game. It belongs to the
// program run, not to the village state, and is not saved.
#include "runtime/real.h"
#include "runtime/time_of_day.h"

#include <cstdint>

namespace kesu {

struct RandomSource {
    std::uint32_t randomSeed = 0;
};

// randomSeed := (seconds x 256 + hundredths) x 65536 + (hours x 256 + minutes).
void seedFromClock(RandomSource& random, const TimeOfDay& time);

// Advances once; the upper 16 bits of the new seed modulo n (0 for n = 0).
std::uint16_t randomInt(RandomSource& random, std::uint16_t n);

// Advances once; |seed as int32| / 2^31, in [0, 1].
Real randomReal(RandomSource& random);

} // namespace kesu
