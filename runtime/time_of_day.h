#pragma once
// A time of day to the hundredth of a second, as the old clock told it: what
// seeds the weather, starts a headless clock and stands in plans and files.
#include <optional>
#include <string_view>

namespace kesu {

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
    bool operator==(const TimeOfDay&) const = default;
};

// "HH:MM:SS.hh", exactly; nullopt when malformed or out of range.
std::optional<TimeOfDay> parseTimeOfDay(std::string_view text);

} // namespace kesu
