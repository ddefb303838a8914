#pragma once
// Time of day and the old timer tick (1193180 / 65536 ticks per second, the
// "18.2" of the old clock: 0.0549254932 s per tick).
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct TimeOfDay {
    int hours = 12, minutes = 0, seconds = 0, hundredths = 0;
    bool operator==(const TimeOfDay&) const = default;
};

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
// "HH:MM:SS.hh"; nullopt when malformed or out of range.
std::optional<TimeOfDay> parseTimeOfDay(std::string_view text);

} // namespace platform
