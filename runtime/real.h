#pragma once
// `Real`, the 6-byte real of kesu: a 40-bit significand (39 stored bits and the
// hidden bit) and an 8-bit exponent, magnitudes from 2^-128 (about 2.9e-39) to
// (2 - 2^-39) * 2^126 (about 1.7e38), no negative zero, no infinities.
//
// The value is held in a double that is always exactly such a 6-byte value, so
// reading it back as an extended value is exact.
//
// Two ways of computing with it:
// - The village model computes in extended precision and rounds when it stores:
//       capital = Real::store(ext(capital) * rate + ext(income));
//   `ext` (or the implicit conversion, or any Extended operand) gives the
//   extended value. Beware: Real op Real is the 6-byte operation below, so a
//   model expression lifts at least one operand of each operation with `ext`.
// - The screens, dialogues and charts compute in the 6-byte format itself:
//   + - * / on two Reals round the exact result once, to nearest, ties to even.
//   Mixing a Real with an int is ambiguous on purpose: write Real(2) or ext(x).
//
// Every result beyond the range stops with run-time error 205; below the
// smallest magnitude it becomes 0.
#include "runtime/extended.h"

#include "runtime/source_place.h"
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <optional>

namespace kesu {

class Real {
  public:
    constexpr Real() noexcept = default;
    // Integers are exact up to 2^40 in magnitude; larger ones are rounded.
    template <std::integral I> Real(I v) noexcept : v_(fromIntegral(static_cast<long long>(v))) {}
    // The nearest 6-byte real of an extended value (same as `store`).
    explicit Real(Extended x, SourcePlace where = SourcePlace::current())
        : v_(store(x, where).v_) {}
    // A double widens exactly first, then rounds once.
    explicit Real(double x, SourcePlace where = SourcePlace::current())
        : v_(store(Extended(x), where).v_) {}

    // Rounds an extended value once to nearest, ties to even, at 40 bits;
    // error 205 above the largest magnitude, 0 below the smallest, -0 becomes
    // 0.
    static Real store(Extended x, SourcePlace where = SourcePlace::current());

    // Largest and smallest magnitudes of the format.
    static constexpr Real largest() noexcept { return Real(kLargest, Raw{}); }
    static constexpr Real smallest() noexcept { return Real(kSmallest, Raw{}); }

    [[gnu::always_inline]] constexpr Extended ext() const noexcept { return widened(); }
    [[gnu::always_inline]] constexpr operator Extended() const noexcept { return widened(); }
    constexpr double toDouble() const noexcept { return v_; }

    // Significand (0 or 2^39 <= m < 2^40), exponent and sign: value = m * 2^e.
    std::uint64_t significand() const noexcept;
    int exponent() const noexcept;
    constexpr bool negative() const noexcept { return v_ < 0; }

    Real& operator+=(Real b);
    Real& operator-=(Real b);
    Real& operator*=(Real b);
    Real& operator/=(Real b);

  private:
    struct Raw {};
    // A 6-byte value is +0 or a normal double with its 13 lowest bits clear:
    // no denormals and no -0 to look for.
    [[gnu::always_inline]] constexpr Extended widened() const noexcept {
        const auto bits = __builtin_bit_cast(std::uint64_t, v_);
        Extended x;
        x.m_ = detail::pick(bits != 0, (bits << 11) | (std::uint64_t{1} << 63), std::uint64_t{0});
        x.e_ = detail::pick(bits != 0, static_cast<std::int32_t>((bits >> 52) & 0x7ff) - 1086,
                            Extended::kZeroExponent);
        x.neg_ = (bits >> 63) != 0;
        return x;
    }
    constexpr Real(double v, Raw) noexcept : v_(v) {}
    static constexpr double fromIntegral(long long v) noexcept {
        constexpr long long kLimit = 1LL << 40;
        if (v > -kLimit && v < kLimit) return static_cast<double>(v);
        return fromWideIntegral(v);
    }
    static double fromWideIntegral(long long v) noexcept;
    [[noreturn]] static void storeFault(SourcePlace where);
    friend constexpr bool operator==(Real a, Real b) noexcept { return a.v_ == b.v_; }
    friend constexpr std::partial_ordering operator<=>(Real a, Real b) noexcept {
        return a.v_ <=> b.v_;
    }
    friend Real operator+(Real a, Real b);
    friend Real operator*(Real a, Real b);
    friend Real operator/(Real a, Real b);
    friend constexpr Real operator-(Real a) noexcept;
    friend std::optional<Real> nearestReal(bool negative, unsigned __int128 m, int e) noexcept;

    static constexpr double kLargest = 0x1.fffffffffep126;
    static constexpr double kSmallest = 0x1p-128;
    static constexpr std::uint64_t kLargestBits = 0x47dfffffffffe000ULL;  // of kLargest
    static constexpr std::uint64_t kSmallestBits = 0x37f0000000000000ULL; // of kSmallest

    double v_ = 0.0;
};

// The largest and smallest magnitudes as extended values.
inline constexpr Extended kRealLargest = Extended::fromParts(false, 0xffffffffffULL, 87);
inline constexpr Extended kRealSmallest = Extended::fromParts(false, 1, -128);
static_assert(Real::largest().ext() == kRealLargest && Real::smallest().ext() == kRealSmallest);

// For test messages and traces: the value with 17 significant digits.
std::ostream& operator<<(std::ostream& out, Real r);

// The extended value of a Real, for the model's arithmetic.
[[gnu::always_inline]] constexpr Extended ext(Real r) noexcept {
    return r.ext();
}

// The nearest Real of the exact value (-1)^negative * m * 2^e, in one rounding
// (ties to even); 0 below the range, nothing above it.
std::optional<Real> nearestReal(bool negative, unsigned __int128 m, int e) noexcept;

// 6-byte arithmetic: the exact result rounded once to nearest, ties to even.
Real operator+(Real a, Real b);
Real operator-(Real a, Real b);
Real operator*(Real a, Real b);
// Error 200 for x / 0, 207 for 0 / 0.
Real operator/(Real a, Real b);
// Real op int would silently be the 6-byte operation: write Real(2) or ext(x).
template <std::integral I> Real operator+(Real, I) = delete;
template <std::integral I> Real operator+(I, Real) = delete;
template <std::integral I> Real operator-(Real, I) = delete;
template <std::integral I> Real operator-(I, Real) = delete;
template <std::integral I> Real operator*(Real, I) = delete;
template <std::integral I> Real operator*(I, Real) = delete;
template <std::integral I> Real operator/(Real, I) = delete;
template <std::integral I> Real operator/(I, Real) = delete;
constexpr Real operator-(Real a) noexcept {
    return Real(a.v_ == 0 ? 0.0 : -a.v_, Real::Raw{});
}

// Checked extended division for the model: error 200 for x / 0, 207 for 0 / 0.
Extended divide(Extended a, Extended b, SourcePlace where = SourcePlace::current());

// Conversions to integers (the old LongInt range; outside it error 207).
// The model's Round: halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int32_t roundHalfEven(Extended x, SourcePlace where = SourcePlace::current());
// The screens' rounding: halves away from zero (2.5 -> 3, -2.5 -> -3).
std::int32_t roundHalfAway(Extended x, SourcePlace where = SourcePlace::current());
// Cut towards zero (-7.9 -> -7).
std::int32_t truncToInt(Extended x, SourcePlace where = SourcePlace::current());
// The integer part of a real as a real, cut towards zero; never -0.
Real integerPart(Real x) noexcept;
// Storing a 32-bit result in an int16 keeps its low 16 bits, as the old
// program's integer stores did.
constexpr std::int16_t lowInt16(std::int32_t v) noexcept {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v)));
}

// ---- inline store: the hot path of the model ----

[[gnu::always_inline]] inline Real Real::store(Extended x, SourcePlace where) {
    // One rounding of the 64-bit significand at 40 bits, to nearest, ties to
    // even; the range is checked on the rounded value. A zero's exponent lies
    // far below the range, so it needs no branch of its own.
    const std::uint64_t m = x.m_;
    const std::uint64_t rest = m & 0xffffff;
    // Halves up, then a tie clears the last bit: the even neighbour.
    std::uint64_t kept = ((m >> 24) + static_cast<std::uint64_t>(rest >= 0x800000)) &
                         ~static_cast<std::uint64_t>(rest == 0x800000);
    const auto carry = static_cast<unsigned>(kept >> 40);
    kept >>= carry;
    const int top = x.e_ + 63 + static_cast<int>(carry);
    if (top > 126) [[unlikely]]
        storeFault(where);
    const std::uint64_t bits = (static_cast<std::uint64_t>(x.negative()) << 63) |
                               (static_cast<std::uint64_t>(top + 1023) << 52) |
                               ((kept & 0x7fffffffffULL) << 13);
    return Real(__builtin_bit_cast(double, detail::pick(top < -128, std::uint64_t{0}, bits)),
                Raw{});
}

namespace literals {
// The nearest Real of a decimal literal, in one rounding: 0.1_r.
Real operator""_r(const char* text);
} // namespace literals

} // namespace kesu
