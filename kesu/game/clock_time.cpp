/*
 * Supplies the time of day for seeding: weatherTime when it is set, otherwise the machine's clock,
 * read anew at each call.
 */
#include "kesu/game/clock_time.h"

#include "platform/machine.h"

namespace kesu {

TimeOfDay ClockTimeOfDay() {
    return platform::machine().clockTime();
}

std::optional<TimeOfDay> weatherTime;

TimeOfDay SeedingTimeOfDay() {
    return weatherTime ? *weatherTime : ClockTimeOfDay();
}

} // namespace kesu
