/*
 * Builds the village and its random source on first use, then hands out the same two objects by
 * reference.
 */
#include "kesu/game/village.h"

#include "platform/machine.h"

namespace kesu {

VillageState& Village() {
    static VillageState village;
    return village;
}

RandomSource& VillageRandom() {
    static RandomSource random;
    return random;
}

TimeOfDay ClockTimeOfDay() {
    platform::TimeOfDay now = platform::machine().timeOfDay();
    return {now.hours, now.minutes, now.seconds, now.hundredths};
}

} // namespace kesu
