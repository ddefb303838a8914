#include "kesu/game/clock_time.h"

#include "platform/machine.h"

namespace kesu {

TimeOfDay ClockTimeOfDay() {
    platform::TimeOfDay now = platform::machine().timeOfDay();
    return {now.hours, now.minutes, now.seconds, now.hundredths};
}

std::optional<TimeOfDay> weatherTime;

TimeOfDay SeedingTimeOfDay() {
    return weatherTime ? *weatherTime : ClockTimeOfDay();
}

} // namespace kesu
