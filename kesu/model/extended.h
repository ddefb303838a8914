#pragma once
// The model's arithmetic: expressions are evaluated in extended precision and
// rounded to the 6-byte format when they are stored; divisions are checked.
// Keep the order of the rules' formulas: extended arithmetic is not
// associative, and every last bit reaches the saved game.
#include "runtime/real.h"

#include <bit>
#include <cstdint>
#include <source_location>

namespace kesu::model {

using X = long double;

// Stores an extended result: the nearest 6-byte real, ties to even, 0 below
// the smallest magnitude, 205 above the largest, 207 for NaN; exactly what
// Real::store gives. The model stores a few hundred values a year, so this
// path avoids reading the 80-bit value back from memory: it rounds to double
// first (53 bits) and mends the one case where that second rounding could
// differ, a double that lies exactly halfway between two 6-byte values.
inline Real st(X x, std::source_location where = std::source_location::current()) {
    static_assert(sizeof(Real) == sizeof(double));
    const double d = static_cast<double>(x);
    std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    const std::uint64_t dropped = bits & 0x1fff; // the 13 bits below the 40 kept
    bits &= ~std::uint64_t{0x1fff};
    bool up = dropped > 0x1000;
    if (dropped == 0x1000) {
        // Which side of the halfway point x itself lies on (exact difference).
        const X rest = x - static_cast<X>(d);
        up = rest == 0 ? ((bits >> 13) & 1) != 0 : ((rest > 0) == (x > 0));
    }
    if (up) bits += 0x2000; // a carry moves into the exponent, as it should
    const unsigned exponent = static_cast<unsigned>(bits >> 52) & 0x7ff;
    if (exponent >= 1023 + 127) [[unlikely]]
        return Real::store(x, where); // beyond the range, infinite or NaN: stops
    if (exponent < 1023 - 128) return Real();
    return std::bit_cast<Real>(bits);
}

// A whole number as a stored real, without a rounding: exact below 2^40.
constexpr Real whole(long long n) noexcept {
    return std::bit_cast<Real>(static_cast<double>(n));
}

// Checked extended division: 200 for x / 0, 207 for 0 / 0.
inline X dv(X a, X b, std::source_location where = std::source_location::current()) {
    if (b == 0) [[unlikely]]
        return divide(a, b, where);
    return a / b;
}

// The model's Round: halves to even, as a 32-bit result. The hardware rounds
// to nearest-even in its default mode; outside the 32-bit range (and for NaN)
// the runtime's conversion stops the program.
inline std::int32_t roundEven(X x, std::source_location where = std::source_location::current()) {
    X t;
    asm("frndint" : "=t"(t) : "0"(x));
    if (t >= -2147483648.0L && t <= 2147483647.0L) [[likely]] {
        // Already whole: store it without switching the rounding mode.
        std::int32_t i;
        asm("fistpl %0" : "=m"(i) : "t"(t) : "st");
        return i;
    }
    return roundHalfEven(x, where);
}

// An integer result stored in an int16 keeps its low 16 bits (the same bits
// as of the 32-bit result; sums are formed in 64 bits, so none overflows).
inline std::int16_t i16(std::int64_t v) noexcept {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v)));
}

} // namespace kesu::model
