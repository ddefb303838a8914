/*
 * Turns a fixed-width clock text into a time, checking layout, then digits, then ranges, and gives
 * nullopt at the first failure.
 */
#include "runtime/time_of_day.h"

namespace kesu {

std::optional<TimeOfDay> parseTimeOfDay(std::string_view text) {
    // The length test comes first: it makes every index up to 10 valid, here and in number.
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.')
        return std::nullopt;
    auto number = [&](std::size_t at, int& out) {
        if (text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9')
            return false;
        out = (text[at] - '0') * 10 + (text[at + 1] - '0');
        return true;
    };
    TimeOfDay t;
    if (!number(0, t.hours) || !number(3, t.minutes) || !number(6, t.seconds) ||
        !number(9, t.hundredths))
        return std::nullopt;
    // Hundredths need no test, as two digits end at 99.
    if (t.hours > 23 || t.minutes > 59 || t.seconds > 59) return std::nullopt;
    return t;
}

} // namespace kesu
