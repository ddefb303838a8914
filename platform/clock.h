#pragma once
// Time of day and the old timer tick (1193180 / 65536 ticks per second, the
// "18.2" of the old clock: 0.0549254932 s per tick).
#include "runtime/time_of_day.h"

#include <cstdint>

namespace platform {

using kesu::parseTimeOfDay;
using kesu::TimeOfDay;

// The clock of a headless run that no --clock sets.
inline constexpr TimeOfDay kNoon{12, 0, 0, 0};

using Nanoseconds = std::int64_t;
inline constexpr Nanoseconds kNanosecondsPerDay = 86'400'000'000'000LL;

// n ticks in nanoseconds, rounded up.
Nanoseconds ticksToNanoseconds(std::int64_t ticks);
// Whole ticks in a time since midnight.
std::int64_t nanosecondsToTicks(Nanoseconds sinceMidnight);

// The local time of day now, by the system's clock: where a real clock starts.
Nanoseconds localTimeOfDayNow();

// Waits `milliseconds` of real time, whatever clock the frontend keeps: for
// another program, which needs real time to finish (a headless clock is virtual).
void waitRealTime(int milliseconds);

TimeOfDay timeOfDayFrom(Nanoseconds sinceMidnight); // wraps at midnight
Nanoseconds nanosecondsFrom(const TimeOfDay& t);

} // namespace platform
