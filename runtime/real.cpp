/*
 * Computes in the 6-byte format with integers, so that each result is rounded only once. The
 * operators take significands and exponents apart, form a 128-bit result that is exact or ends in
 * a sticky bit, and hand it to nearestReal, which rounds, checks the range and packs the bits.
 * nearestReal reports overflow as an empty optional, and checked turns that into the run-time
 * error. Conversions from extended values to 32-bit integers share one routine that differs only
 * in how it treats the fraction.
 */
#include "runtime/real.h"

#include "runtime/runerror.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace kesu {

namespace {

using u128 = unsigned __int128;

// Zero is tested apart because __builtin_clzll is undefined for it.
int bitLength(u128 v) noexcept {
    const auto hi = static_cast<std::uint64_t>(v >> 64);
    if (hi) return 128 - __builtin_clzll(hi);
    const auto lo = static_cast<std::uint64_t>(v);
    return lo ? 64 - __builtin_clzll(lo) : 0;
}

Real checked(std::optional<Real> r, const char* place) {
    if (!r) stopWithRunError(kErrorOverflow, place);
    return *r;
}

} // namespace

// Brings m to exactly 40 bits, adjusting e to match: 5 becomes 5 * 2^37 with e = -37, so top is 2.
// Being noexcept, it leaves raising the error to the caller.
std::optional<Real> nearestReal(bool negative, u128 m, int e) noexcept {
    if (m == 0) return Real();
    const int n = bitLength(m);
    std::uint64_t kept;
    if (n > 40) {
        const int drop = n - 40;
        const u128 rest = m & ((u128{1} << drop) - 1);
        const u128 half = u128{1} << (drop - 1);
        kept = static_cast<std::uint64_t>(m >> drop);
        // Ties go to the even neighbour: 2^40 + 1 becomes 2^40, while 2^40 + 3 becomes 2^40 + 4.
        if (rest > half || (rest == half && (kept & 1))) ++kept;
        e += drop;
    } else {
        kept = static_cast<std::uint64_t>(m) << (40 - n);
        e -= 40 - n;
    }
    // Rounding up forty one-bits gives 2^40, one bit too long; halving it loses nothing.
    if (kept >> 40) {
        kept >>= 1;
        ++e;
    }
    // value = kept * 2^e, kept in [2^39, 2^40); its binary exponent is e + 39.
    const int top = e + 39;
    // The range is tested after rounding, so a value that rounds up to 2^-128 is kept and one that
    // rounds up to 2^127 overflows.
    if (top > 126) return std::nullopt;
    if (top < -128) return Real();
    // Double layout: sign, exponent biased by 1023, then 39 fraction bits above 13 clear ones. The
    // mask removes the hidden bit.
    const std::uint64_t bits = (static_cast<std::uint64_t>(negative) << 63) |
                               (static_cast<std::uint64_t>(top + 1023) << 52) |
                               ((kept & 0x7fffffffffULL) << 13);
    double v;
    std::memcpy(&v, &bits, 8);
    return Real(v, Real::Raw{});
}

double Real::fromWideIntegral(long long v) noexcept {
    // Beyond 40 bits: one rounding of the exact integer (never out of range).
    const bool neg = v < 0;
    // Negating in 128 bits keeps the smallest long long correct, whose magnitude does not fit in
    // that type.
    const u128 mag =
        neg ? u128(0) - static_cast<u128>(static_cast<__int128>(v)) : static_cast<u128>(v);
    return nearestReal(neg, mag, 0)->v_;
}

void Real::storeFault(SourcePlace where) {
    stopWithRunError(kErrorOverflow, where);
}

// Zero has no hidden bit, so it must return before that bit is added.
std::uint64_t Real::significand() const noexcept {
    if (v_ == 0) return 0;
    std::uint64_t bits;
    std::memcpy(&bits, &v_, 8);
    return ((bits & 0xfffffffffffffULL) >> 13) | (std::uint64_t{1} << 39);
}

// The extra 39 makes the significand a whole number: 1.0 is 2^39 * 2^-39.
int Real::exponent() const noexcept {
    if (v_ == 0) return 0;
    std::uint64_t bits;
    std::memcpy(&bits, &v_, 8);
    return static_cast<int>((bits >> 52) & 0x7ff) - 1023 - 39;
}

std::ostream& operator<<(std::ostream& out, Real r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", r.toDouble());
    return out << buf;
}

// The compound forms round and fail as the binary operators do; an overflow in += or -= is
// reported at kesu::operator+.
Real& Real::operator+=(Real b) {
    return *this = *this + b;
}
Real& Real::operator-=(Real b) {
    return *this = *this - b;
}
Real& Real::operator*=(Real b) {
    return *this = *this * b;
}
Real& Real::operator/=(Real b) {
    return *this = *this / b;
}

Real operator+(Real a, Real b) {
    if (a.v_ == 0) return b;
    if (b.v_ == 0) return a;
    if (a.exponent() < b.exponent()) std::swap(a, b);
    // Both significands on a common scale with 64 guard bits below a's; when b
    // lies further down, its lost bits are kept as one sticky bit, which is
    // enough for a correct rounding far above it.
    const int d = a.exponent() - b.exponent();
    const __int128 big = static_cast<__int128>(a.significand()) << 64;
    u128 small;
    if (d <= 64) {
        small = static_cast<u128>(b.significand()) << (64 - d);
    } else {
        const int drop = d - 64;
        const std::uint64_t mb = b.significand();
        // With d = 70, the low 6 bits of b fold into the last bit of small. From a drop of 64 on,
        // the shift would be undefined, and b counts only as the sticky bit.
        small = drop >= 64 ? 1 : (mb >> drop) | ((mb & ((std::uint64_t{1} << drop) - 1)) != 0);
    }
    __int128 sa = a.negative() ? -big : big;
    __int128 sb = b.negative() ? -static_cast<__int128>(small) : static_cast<__int128>(small);
    __int128 sum = sa + sb;
    if (sum == 0) return Real();
    const bool neg = sum < 0;
    const u128 mag = neg ? static_cast<u128>(-sum) : static_cast<u128>(sum);
    return checked(nearestReal(neg, mag, a.exponent() - 64), "kesu::operator+");
}

// Negation is exact, so the sum's rounding is the only one.
Real operator-(Real a, Real b) {
    return a + (-b);
}

Real operator*(Real a, Real b) {
    if (a.v_ == 0 || b.v_ == 0) return Real();
    // Two 40-bit factors give at most 80 bits, so the product is exact.
    const u128 p = static_cast<u128>(a.significand()) * b.significand();
    return checked(nearestReal(a.negative() != b.negative(), p, a.exponent() + b.exponent()),
                   "kesu::operator*");
}

Real operator/(Real a, Real b) {
    if (b.v_ == 0)
        stopWithRunError(a.v_ == 0 ? kErrorInvalidOperation : kErrorDivisionByZero,
                         "kesu::operator/");
    if (a.v_ == 0) return Real();
    // A quotient of at least 63 bits; a non-zero remainder becomes a sticky bit.
    const u128 num = static_cast<u128>(a.significand()) << 64;
    // The quotient has 64 or 65 bits, so nearestReal drops at least 24 and the sticky bit can only
    // break a tie.
    const u128 q = num / b.significand();
    const bool inexact = num % b.significand() != 0;
    return checked(
        nearestReal(a.negative() != b.negative(), q | inexact, a.exponent() - b.exponent() - 64),
        "kesu::operator/");
}

Extended divide(Extended a, Extended b, SourcePlace where) {
    if (b.isZero())
        stopWithRunError(a.isZero() ? kErrorInvalidOperation : kErrorDivisionByZero, where);
    return a / b;
}

namespace {

enum class Halves { toEven, awayFromZero, cut };

// x rounded to a whole number as the old LongInt; beyond its range the
// conversion is invalid (207).
std::int32_t toLongInt(Extended x, Halves halves, const SourcePlace& where) {
    const std::uint64_t m = x.significand();
    if (m == 0) return 0;
    const int e = x.exponent();
    std::uint64_t whole;
    if (e >= 0) {
        whole = ~std::uint64_t{0}; // at least 2^63
    } else if (e < -64) {
        // At e = -65 the value is still below 2^64 * 2^-65, so no mode rounds it up.
        whole = 0; // below 1/2
    } else {
        // 2.5 is 5 * 2^61 with e = -62: whole is 2 and rest equals half, giving 2 for toEven, 3
        // for awayFromZero and 2 for cut. A shift of 64, for values from 1/2 to below 1, is
        // handled apart because shifting 64 bits by 64 is undefined.
        const int shift = -e;
        whole = shift == 64 ? 0 : m >> shift;
        const std::uint64_t rest = shift == 64 ? m : m & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (halves == Halves::toEven)
            whole += rest > half || (rest == half && (whole & 1));
        else if (halves == Halves::awayFromZero)
            whole += rest >= half;
    }
    // Checked after rounding: 2147483647.5 fails when rounded but passes when cut. The negative
    // side reaches one further, to -2^31.
    const std::uint64_t limit =
        x.negative() ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (whole > limit) stopWithRunError(kErrorInvalidOperation, where);
    return x.negative() ? static_cast<std::int32_t>(0 - whole) : static_cast<std::int32_t>(whole);
}

} // namespace

// The place is passed through these wrappers so that error 207 names their caller.
std::int32_t roundHalfEven(Extended x, SourcePlace where) {
    return toLongInt(x, Halves::toEven, where);
}

std::int32_t roundHalfAway(Extended x, SourcePlace where) {
    return toLongInt(x, Halves::awayFromZero, where);
}

std::int32_t truncToInt(Extended x, SourcePlace where) {
    return toLongInt(x, Halves::cut, where);
}

// The magnitude cannot grow, so store never raises its overflow error inside this noexcept
// function.
Real integerPart(Real x) noexcept {
    // Cutting a 6-byte value to its integer part is exact; -0 becomes 0.
    return Real::store(trunc(x.ext()));
}

} // namespace kesu
