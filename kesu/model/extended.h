#pragma once
// The model's arithmetic: expressions are evaluated in extended precision and
// rounded to the 6-byte format when they are stored; divisions are checked.
// Keep the order of the rules' formulas: extended arithmetic is not
// associative, and every last bit reaches the saved game.
#include "runtime/real.h"

#include <cstdint>
#include <source_location>

namespace kesu::model {

using X = long double;

// Stores an extended result: nearest 6-byte real, 205 on overflow.
inline Real st(X x, std::source_location where = std::source_location::current()) {
    return Real::store(x, where);
}

// Checked extended division: 200 for x / 0, 207 for 0 / 0.
inline X dv(X a, X b, std::source_location where = std::source_location::current()) {
    if (b == 0) [[unlikely]]
        return divide(a, b, where);
    return a / b;
}

// The model's Round: halves to even, as a 32-bit result.
inline std::int32_t roundEven(X x, std::source_location where = std::source_location::current()) {
    return roundHalfEven(x, where);
}

// A 32-bit integer result stored in an int16 keeps its low 16 bits.
inline std::int16_t i16(std::int32_t v) noexcept {
    return lowInt16(v);
}

} // namespace kesu::model
