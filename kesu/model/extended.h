#pragma once
// The model's arithmetic: expressions are evaluated in extended precision and
// rounded to the 6-byte format when they are stored; divisions are checked.
// Keep the order of the rules' formulas: extended arithmetic is not
// associative, and every last bit reaches the saved game.
#include "runtime/extended.h"
#include "runtime/real.h"

#include "runtime/source_place.h"
#include <cstdint>

namespace kesu::model {

using namespace kesu::literals;

// Stores an extended result: the nearest 6-byte real, ties to even, 0 below
// the smallest magnitude, 205 above the largest.
inline Real st(Extended x, SourcePlace where = SourcePlace::current()) {
    return Real::store(x, where);
}

// A whole number as a stored real, without a rounding: exact below 2^40.
constexpr Real whole(long long n) noexcept {
    return __builtin_bit_cast(Real, static_cast<double>(n));
}

// Checked extended division: 200 for x / 0, 207 for 0 / 0.
inline Extended dv(Extended a, Extended b, SourcePlace where = SourcePlace::current()) {
    if (b.isZero()) [[unlikely]]
        return divide(a, b, where);
    return a / b;
}

// The model's Round: halves to even, as a 32-bit result; outside the 32-bit
// range the runtime's conversion stops the program.
inline std::int32_t roundEven(Extended x, SourcePlace where = SourcePlace::current()) {
    return roundHalfEven(x, where);
}

// An integer result stored in an int16 keeps its low 16 bits (the same bits
// as of the 32-bit result; sums are formed in 64 bits, so none overflows).
inline std::int16_t i16(std::int64_t v) noexcept {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v)));
}

} // namespace kesu::model
