#pragma once
// `Real`, the 6-byte real of kesu: a 40-bit significand (39 stored bits and the
// hidden bit) and an 8-bit exponent, magnitudes from 2^-128 (about 2.9e-39) to
// (2 - 2^-39) * 2^126 (about 1.7e38), no negative zero, no infinities.
//
// The value is held in a double that is always exactly such a 6-byte value, so
// reading it back as long double is free and exact.
//
// Two ways of computing with it:
// - The village model computes in extended precision and rounds when it stores:
//       capital = Real::store(ext(capital) * rate + ext(income));
//   `ext` (or the implicit conversion, or any long double operand) gives the
//   extended value. Beware: Real op Real is the 6-byte operation below, so a
//   model expression lifts at least one operand of each operation with `ext`.
// - The screens, dialogues and charts compute in the 6-byte format itself:
//   + - * / on two Reals round the exact result once, to nearest, ties to even.
//   Mixing a Real with an int is ambiguous on purpose: write Real(2) or ext(x).
//
// Every result beyond the range stops with run-time error 205; below the
// smallest magnitude it becomes 0.
#include <cfloat>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <optional>
#include <source_location>

static_assert(LDBL_MANT_DIG == 64, "kesu needs the 80-bit extended type of x86-64");

namespace kesu {

class Real {
  public:
    constexpr Real() noexcept = default;
    // Integers are exact up to 2^40 in magnitude; larger ones are rounded.
    template <std::integral I> Real(I v) noexcept : v_(fromIntegral(static_cast<long long>(v))) {}
    // The nearest 6-byte real of an extended value (same as `store`).
    explicit Real(long double x, std::source_location where = std::source_location::current())
        : v_(store(x, where).v_) {}

    // Rounds an extended value once to nearest, ties to even, at 40 bits;
    // error 205 above the largest magnitude, 0 below the smallest, -0 becomes
    // 0. NaN stops with 207.
    static Real store(long double x, std::source_location where = std::source_location::current());

    // Largest and smallest magnitudes of the format.
    static constexpr Real largest() noexcept { return Real(kLargest, Raw{}); }
    static constexpr Real smallest() noexcept { return Real(kSmallest, Raw{}); }

    constexpr long double ext() const noexcept { return v_; }
    constexpr operator long double() const noexcept { return v_; }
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
    constexpr Real(double v, Raw) noexcept : v_(v) {}
    static double fromIntegral(long long v) noexcept;
    [[noreturn]] static void storeFault(long double x, std::source_location where);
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
inline constexpr long double kRealLargest = 0x1.fffffffffep126L;
inline constexpr long double kRealSmallest = 0x1p-128L;
static_assert(Real::largest().ext() == kRealLargest && Real::smallest().ext() == kRealSmallest);

// For test messages and traces: the value with 17 significant digits.
std::ostream& operator<<(std::ostream& out, Real r);

// The extended value of a Real, for the model's arithmetic.
constexpr long double ext(Real r) noexcept {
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
constexpr Real operator-(Real a) noexcept {
    return Real(a.v_ == 0 ? 0.0 : -a.v_, Real::Raw{});
}

// Checked extended division for the model: error 200 for x / 0, 207 for 0 / 0.
long double divide(long double a, long double b,
                   std::source_location where = std::source_location::current());

// Conversions to integers (the old LongInt range; outside it error 207).
// The model's Round: halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int32_t roundHalfEven(long double x,
                           std::source_location where = std::source_location::current());
// The screens' rounding: halves away from zero (2.5 -> 3, -2.5 -> -3).
std::int32_t roundHalfAway(long double x,
                           std::source_location where = std::source_location::current());
// Cut towards zero (-7.9 -> -7).
std::int32_t truncToInt(long double x,
                        std::source_location where = std::source_location::current());
// The integer part of a real as a real, cut towards zero; never -0.
Real integerPart(Real x) noexcept;
// Storing a 32-bit result in an int16 keeps its low 16 bits, as the old
// program's integer stores did.
constexpr std::int16_t lowInt16(std::int32_t v) noexcept {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v)));
}

// ---- inline store: the hot path of the model ----

inline Real Real::store(long double x, std::source_location where) {
    // The double of x only tells the binade 2^k (a rounding up into the next
    // binade gives the same result). Adding and taking away 2^(k+24) with the
    // sign of x then rounds x once, in extended precision, to nearest with
    // ties to even at 40 bits. No 80-bit value is read back through memory.
    const double d = static_cast<double>(x);
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    constexpr std::uint64_t kMagnitude = 0x7fffffffffffffffULL;
    if ((bits & kMagnitude) < (std::uint64_t{1023 - 129} << 52)) return Real(); // below 2^-129
    if ((bits & kMagnitude) >= (std::uint64_t{1023 + 128} << 52)) storeFault(x, where);
    const std::uint64_t shiftBits = (bits & 0xfff0000000000000ULL) + (std::uint64_t{24} << 52);
    double shift;
    std::memcpy(&shift, &shiftBits, 8);
    const long double rounded = (x + shift) - shift;
    const double r = static_cast<double>(rounded); // exact: 40 bits
    std::memcpy(&bits, &r, 8);
    if ((bits & kMagnitude) > kLargestBits) storeFault(x, where);
    if ((bits & kMagnitude) < kSmallestBits) return Real();
    return Real(r, Raw{});
}

namespace literals {
// The nearest Real of a decimal literal, in one rounding: 0.1_r.
Real operator""_r(const char* text);
} // namespace literals

} // namespace kesu
