#include "runtime/extended.h"

#include "runtime/runerror.h"

#include <cstdio>
#include <ostream>

namespace kesu {

namespace detail {

void extendedDivisionByZero(bool zeroByZero) {
    stopWithRunError(zeroByZero ? kErrorInvalidOperation : kErrorDivisionByZero, "kesu::divide");
}

} // namespace detail

Extended Extended::sumAtRunTime(std::uint64_t ma, std::int32_t ea, bool na, std::uint64_t mb,
                                std::int32_t eb, bool nb) noexcept {
    return sum(fromRaw(na, ma, ea), fromRaw(nb, mb, eb));
}

Extended Extended::quotientAtRunTime(std::uint64_t ma, std::uint64_t mb, int e, bool negative,
                                     std::uint64_t reciprocal) noexcept {
    return quotient(ma, mb, e, negative, reciprocal);
}

Extended Extended::quotientAtRunTime(std::uint64_t ma, std::uint64_t mb, int e,
                                     bool negative) noexcept {
    if (ma == 0) [[unlikely]]
        return signedZero(negative);
    // The numerator's high word lies below the divisor: one machine division
    // of 128 by 64 bits costs less than working out a reciprocal first.
    const Numerator n = numerator(ma, mb);
    const auto q =
        static_cast<std::uint64_t>(((static_cast<detail::u128>(n.high) << 64) | n.low) / mb);
    const std::uint64_t r = n.low - q * mb;
    return roundedQuotient({q, r}, mb, e - n.shift, negative);
}

namespace {

using detail::u128;

// m shifted right by `drop` (>= 1) bits, rounded to nearest with ties to even.
std::uint64_t roundedShift(std::uint64_t m, int drop) noexcept {
    if (drop > 65) return 0;
    return static_cast<std::uint64_t>(detail::roundedShift(m, drop));
}

// The binary format with kBits significand bits (hidden bit included) and
// exponents from kMinExponent to kMaxExponent: nearest value, as raw bits.
template <int kBits, int kMinExponent, int kMaxExponent, int kWidth>
std::uint64_t narrowed(const Extended& x) noexcept {
    const std::uint64_t sign = static_cast<std::uint64_t>(x.negative()) << (kWidth - 1);
    if (x.isZero()) return sign;
    constexpr int kFractionBits = kBits - 1;
    constexpr int kBias = kMaxExponent;
    const int top = x.exponent() + 63; // the value lies in [2^top, 2^(top + 1))
    const std::uint64_t infinity = sign | (std::uint64_t{2 * kBias + 1} << kFractionBits);
    if (top > kMaxExponent) return infinity;
    if (top < kMinExponent) {
        // On the grid of the denormals; a carry into the smallest normal
        // value lands on its encoding by itself.
        const int drop = 64 - kBits + (kMinExponent - top);
        return sign | roundedShift(x.significand(), drop);
    }
    std::uint64_t kept = roundedShift(x.significand(), 64 - kBits);
    int e = top;
    if (kept >> kBits) {
        kept >>= 1;
        ++e;
    }
    if (e > kMaxExponent) return infinity;
    return sign | (static_cast<std::uint64_t>(e + kBias) << kFractionBits) |
           (kept & ((std::uint64_t{1} << kFractionBits) - 1));
}

} // namespace

float Extended::toFloat() const noexcept {
    return __builtin_bit_cast(float,
                              static_cast<std::uint32_t>(narrowed<24, -126, 127, 32>(*this)));
}

double Extended::toDouble() const noexcept {
    return __builtin_bit_cast(double, narrowed<53, -1022, 1023, 64>(*this));
}

std::ostream& operator<<(std::ostream& out, Extended x) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%s0x%016llxp%d (%.17g)", x.negative() ? "-" : "",
                  static_cast<unsigned long long>(x.significand()), x.exponent(), x.toDouble());
    return out << buf;
}

Extended trunc(Extended x) noexcept {
    const int top = x.exponent() + 63;
    if (x.isZero() || top >= 63) return x;
    if (top < 0) return Extended::fromParts(x.negative(), 0, 0);
    const std::uint64_t mask = (std::uint64_t{1} << (63 - top)) - 1;
    return Extended::fromParts(x.negative(), x.significand() & ~mask, x.exponent());
}

Extended floor(Extended x) noexcept {
    const Extended t = trunc(x);
    if (x.negative() && !(t == x)) return t - Extended(1);
    return t;
}

// ---- the sine ----

namespace {

// floor(2^256 / (2 pi)), little-endian 64-bit words.
constexpr std::uint64_t kTurnsPerRadian[4] = {0x7f9458eaf7aef158ULL, 0x36d8a5664f10e410ULL,
                                              0x7f09d5f47d4d3770ULL, 0x28be60db9391054aULL};
// pi / 2 as 2^127 <= kHalfPi < 2^128, scaled by 2^-127.
constexpr u128 kHalfPi = (u128{0xc90fdaa22168c234ULL} << 64) | 0xc4c6628b80dc1cd1ULL;

// The high 128 bits of a 256-bit product, and whether any low bit was set.
u128 mulHigh(u128 a, u128 b, bool* sticky = nullptr) noexcept {
    const u128 al = static_cast<std::uint64_t>(a), ah = a >> 64;
    const u128 bl = static_cast<std::uint64_t>(b), bh = b >> 64;
    const u128 ll = al * bl, lh = al * bh, hl = ah * bl, hh = ah * bh;
    const u128 mid = (ll >> 64) + static_cast<std::uint64_t>(lh) + static_cast<std::uint64_t>(hl);
    if (sticky) *sticky = (static_cast<std::uint64_t>(ll) | static_cast<std::uint64_t>(mid)) != 0;
    return hh + (lh >> 64) + (hl >> 64) + (mid >> 64);
}

// A wide unsigned number of 384 bits, little-endian words.
struct Wide {
    std::uint64_t w[6] = {};
    bool bit(int i) const noexcept { return i >= 0 && i < 384 && ((w[i / 64] >> (i % 64)) & 1); }
    // Clears every bit from position n upwards.
    void keepBelow(int n) noexcept {
        for (int i = 0; i < 6; ++i) {
            const int lo = i * 64;
            if (lo >= n) {
                w[i] = 0;
            } else if (lo + 64 > n) {
                w[i] &= (std::uint64_t{1} << (n - lo)) - 1;
            }
        }
    }
    // The 128 bits from position `from` upwards (zeros beyond the ends).
    u128 bitsFrom(int from) const noexcept {
        u128 r = 0;
        for (int i = 127; i >= 0; --i)
            r = (r << 1) | static_cast<u128>(bit(from + i));
        return r;
    }
};

// sin(y) for 0 <= y <= pi/2 as a 126-bit fraction of y: y * (1 - y^2/6 ...).
u128 sineOverAngle(u128 z /* y^2 with 126 fraction bits */) noexcept {
    constexpr u128 kOne = u128{1} << 126;
    u128 t = kOne;
    // 22 terms: the first one left out is below 2^-140 for y <= pi/2.
    for (int n = 22; n >= 1; --n) {
        const u128 divisor = static_cast<u128>((2 * n) * (2 * n + 1));
        const u128 step = mulHigh(z / divisor, t) << 2; // both with 126 fraction bits
        t = kOne - step;
    }
    return t;
}

} // namespace

Extended sine(Extended x) {
    if (x.isZero()) return x;
    const int e = x.exponent();
    if (e + 63 >= 32) stopWithRunError(kErrorInvalidOperation, "kesu::sine");

    // turns = |x| / (2 pi) = m * K * 2^(e - 256): the fraction starts at bit
    // `point` of the product m * K.
    Wide p;
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < 4; ++i) {
            const u128 t = static_cast<u128>(x.significand()) * kTurnsPerRadian[i] + carry;
            p.w[i] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        p.w[4] = carry;
    }
    const int point = 256 - e; // >= 288
    const int quadrant = (p.bit(point - 1) << 1) | p.bit(point - 2);
    // u in [0, 1): the position within the quadrant, as bits below point - 2.
    const int width = point - 2;
    Wide u = p;
    u.keepBelow(width);
    // Odd quadrants: the cosine, sin((1 - u) pi/2). 1 - u in two's complement
    // over `width` bits (width < 384 here, as the quadrant bits are set).
    if (quadrant & 1) {
        bool borrow = false;
        for (int i = 0; i < 6; ++i) {
            const std::uint64_t v = u.w[i];
            u.w[i] = 0 - v - static_cast<std::uint64_t>(borrow);
            borrow = borrow || v != 0;
        }
        u.keepBelow(width);
        bool all = true;
        for (std::uint64_t v : u.w)
            all = all && v == 0;
        if (all) u.w[width / 64] |= std::uint64_t{1} << (width % 64); // 1 - 0
    }
    int high = -1;
    for (int i = 5; i >= 0 && high < 0; --i)
        if (u.w[i]) high = i * 64 + 63 - __builtin_clzll(u.w[i]);
    const bool negative = x.negative() != (quadrant >= 2);
    if (high < 0) return Extended::fromParts(negative, 0, 0);

    // u = um * 2^ue with um normalised to 128 bits.
    const u128 um = u.bitsFrom(high - 127);
    const int ue = high - 127 - width;
    // y = u * pi/2 = ym * 2^ye, normalised.
    u128 ym = mulHigh(um, kHalfPi);
    int ye = ue - 127 + 128;
    if ((ym >> 127) == 0) {
        ym <<= 1;
        --ye;
    }
    // z = y^2 with 126 fraction bits: ym^2 * 2^(2 ye + 126).
    const u128 square = mulHigh(ym, ym); // ym^2 * 2^-128
    const int shift = 2 * ye + 126 + 128;
    const u128 z = shift <= -128 ? 0 : shift < 0 ? square >> -shift : square << shift;
    const u128 t = sineOverAngle(z);
    // sin = ym * t * 2^(ye - 126), rounded once to 64 bits.
    bool sticky = false;
    u128 r = mulHigh(ym, t, &sticky); // ym * t * 2^-128
    int re = ye - 126 + 128;
    const int n = detail::bitLength128(r);
    const int drop = n - 64;
    u128 kept = detail::roundedShift(r, drop, sticky);
    re += drop;
    if (kept >> 64) { // rounded up to the next power of two
        kept >>= 1;
        ++re;
    }
    return Extended::fromParts(negative, static_cast<std::uint64_t>(kept), re);
}

} // namespace kesu
