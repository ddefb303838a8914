#pragma once
// `Extended`: the 80-bit extended format of the old programs' arithmetic unit,
// in integer arithmetic, so that every processor (and WebAssembly) gives the
// same bits. A 64-bit significand with an explicit leading bit, a sign and an
// exponent; results are rounded once, to nearest with ties to even, exactly as
// the unit does in its default mode (64-bit precision).
//
// The exponent is held in 32 bits, far wider than the format's 15: the
// programs' values (6-byte reals and 32-bit floats, a few operations deep)
// never come near the format's limits, so no result here overflows to an
// infinity or becomes denormal, and there are no NaNs. Zero keeps its sign as
// the unit does (-0 == 0).
//
// Division by zero stops the program with run-time error 200 (207 for 0 / 0),
// as the checked division of the model does.
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>

namespace kesu {

namespace detail {
using u128 = unsigned __int128;

constexpr int leadingZeros64(std::uint64_t v) noexcept {
    return v ? __builtin_clzll(v) : 64;
}
constexpr int bitLength128(u128 v) noexcept {
    const auto hi = static_cast<std::uint64_t>(v >> 64);
    if (hi) return 128 - __builtin_clzll(hi);
    return 64 - leadingZeros64(static_cast<std::uint64_t>(v));
}
[[noreturn]] void extendedDivisionByZero(bool zeroByZero);
} // namespace detail

class Extended {
  public:
    constexpr Extended() noexcept = default; // +0

    // Integers of up to 64 bits are exact.
    template <std::integral I> [[gnu::always_inline]] constexpr Extended(I v) noexcept {
        if constexpr (std::is_signed_v<I>) {
            neg_ = v < 0;
            const auto w = static_cast<long long>(v);
            setWhole(neg_ ? 0 - static_cast<std::uint64_t>(w) : static_cast<std::uint64_t>(w));
        } else {
            setWhole(static_cast<std::uint64_t>(v));
        }
    }
    // Doubles and floats widen exactly (finite values only).
    [[gnu::always_inline]] explicit constexpr Extended(double d) noexcept {
        const auto bits = __builtin_bit_cast(std::uint64_t, d);
        neg_ = (bits >> 63) != 0;
        const int field = static_cast<int>((bits >> 52) & 0x7ff);
        const std::uint64_t fraction = bits & 0xfffffffffffffULL;
        if (field == 0) {
            if (fraction == 0) return;
            const int z = detail::leadingZeros64(fraction);
            m_ = fraction << z;
            e_ = -1074 - z;
            return;
        }
        m_ = (fraction | (std::uint64_t{1} << 52)) << 11;
        e_ = field - 1075 - 11;
    }
    explicit constexpr Extended(float f) noexcept {
        const auto bits = __builtin_bit_cast(std::uint32_t, f);
        neg_ = (bits >> 31) != 0;
        const int field = static_cast<int>((bits >> 23) & 0xff);
        const std::uint64_t fraction = bits & 0x7fffffu;
        if (field == 0) {
            if (fraction == 0) return;
            const int z = detail::leadingZeros64(fraction);
            m_ = fraction << z;
            e_ = -149 - z;
            return;
        }
        m_ = (fraction | (std::uint64_t{1} << 23)) << 40;
        e_ = field - 150 - 40;
    }

    // (-1)^negative * significand * 2^exponent; the significand is normalised
    // (it must then fit in 64 bits, so the value is exact).
    static constexpr Extended fromParts(bool negative, std::uint64_t significand,
                                        int exponent) noexcept {
        Extended x;
        x.neg_ = negative;
        if (significand == 0) return x;
        const int z = detail::leadingZeros64(significand);
        x.m_ = significand << z;
        x.e_ = exponent - z;
        return x;
    }

    // Value = significand() * 2^exponent(); the significand is 0 or has its
    // top bit set.
    constexpr std::uint64_t significand() const noexcept { return m_; }
    constexpr int exponent() const noexcept { return m_ ? e_ : 0; }
    constexpr bool negative() const noexcept { return neg_; }
    constexpr bool isZero() const noexcept { return m_ == 0; }

    // The nearest float (ties to even; denormals on the float's own grid; an
    // infinity beyond its range), as a store of the unit does.
    float toFloat() const noexcept;
    // The nearest double, ties to even (for traces and tests).
    double toDouble() const noexcept;

    constexpr Extended operator-() const noexcept {
        Extended r = *this;
        r.neg_ = !neg_;
        return r;
    }

    [[gnu::always_inline]] friend constexpr Extended operator+(Extended a, Extended b) noexcept {
        if (a.m_ == 0 || b.m_ == 0) [[unlikely]]
            return sumWithZero(a, b);
        // a is the larger magnitude (selects, not branches: the model's
        // operands come in either order).
        const bool swap = a.e_ < b.e_ || (a.e_ == b.e_ && a.m_ < b.m_);
        const std::uint64_t ma = swap ? b.m_ : a.m_, mb = swap ? a.m_ : b.m_;
        const std::int32_t ea = swap ? b.e_ : a.e_, eb = swap ? a.e_ : b.e_;
        const bool neg = swap ? b.neg_ : a.neg_;
        // Both on a scale 62 bits below a's significand. Bits of b lost to the
        // right are kept as one sticky bit at the bottom: the result has at
        // least 125 bits then, and the sticky bit lies far below its rounding
        // point and never on a halfway boundary.
        auto d = static_cast<std::uint32_t>(ea - eb);
        d = d > 127 ? 127 : d;
        const detail::u128 big = static_cast<detail::u128>(ma) << 62;
        const detail::u128 full = static_cast<detail::u128>(mb) << 62;
        const detail::u128 small = (full >> d) | ((full & ((detail::u128{1} << d) - 1)) != 0);
        const detail::u128 r = a.neg_ != b.neg_ ? big - small : big + small;
        if (r == 0) [[unlikely]]
            return Extended(); // exact cancellation gives +0
        return rounded(neg, r, ea - 62);
    }
    [[gnu::always_inline]] friend constexpr Extended operator-(Extended a, Extended b) noexcept {
        return a + (-b);
    }

    [[gnu::always_inline]] friend constexpr Extended operator*(Extended a, Extended b) noexcept {
        Extended r;
        r.neg_ = a.neg_ != b.neg_;
        if (a.m_ == 0 || b.m_ == 0) return r;
        const detail::u128 p = static_cast<detail::u128>(a.m_) * b.m_; // [2^126, 2^128)
        auto hi = static_cast<std::uint64_t>(p >> 64);
        auto lo = static_cast<std::uint64_t>(p);
        int e = a.e_ + b.e_ + 64;
        const auto shift = static_cast<unsigned>(1 - (hi >> 63)); // 1 below 2^127
        hi = (hi << shift) | ((lo >> 63) & shift);
        lo <<= shift;
        e -= static_cast<int>(shift);
        constexpr std::uint64_t half = std::uint64_t{1} << 63;
        hi += lo > half || (lo == half && (hi & 1));
        if (hi == 0) [[unlikely]] { // carried out of 2^64 - 1
            hi = half;
            ++e;
        }
        r.m_ = hi;
        r.e_ = e;
        return r;
    }

    [[gnu::always_inline]] friend constexpr Extended operator/(Extended a, Extended b) {
        if (b.m_ == 0) detail::extendedDivisionByZero(a.m_ == 0);
        Extended r;
        r.neg_ = a.neg_ != b.neg_;
        if (a.m_ == 0) return r;
        // A quotient of exactly 64 bits, then the remainder decides the rounding.
        const auto shift = 63 + static_cast<unsigned>(a.m_ < b.m_);
        const detail::u128 num = static_cast<detail::u128>(a.m_) << shift;
        auto q = static_cast<std::uint64_t>(num / b.m_);
        const std::uint64_t rem = static_cast<std::uint64_t>(num) - q * b.m_;
        int e = a.e_ - b.e_ - static_cast<int>(shift);
        const std::uint64_t other = b.m_ - rem;
        q += rem > other || (rem == other && (q & 1));
        if (q == 0) [[unlikely]] {
            q = std::uint64_t{1} << 63;
            ++e;
        }
        r.m_ = q;
        r.e_ = e;
        return r;
    }

    Extended& operator+=(Extended b) noexcept { return *this = *this + b; }
    Extended& operator-=(Extended b) noexcept { return *this = *this - b; }
    Extended& operator*=(Extended b) noexcept { return *this = *this * b; }
    Extended& operator/=(Extended b) { return *this = *this / b; }

    [[gnu::always_inline]] friend constexpr bool operator==(Extended a, Extended b) noexcept {
        return a.key() == b.key();
    }
    [[gnu::always_inline]] friend constexpr std::strong_ordering operator<=>(Extended a,
                                                                             Extended b) noexcept {
        return a.key() <=> b.key();
    }

    // Bit-for-bit identity, -0 and +0 apart (for tests).
    constexpr bool identical(Extended b) const noexcept {
        return m_ == b.m_ && neg_ == b.neg_ && (m_ == 0 || e_ == b.e_);
    }

  private:
    constexpr void setWhole(std::uint64_t v) noexcept {
        if (v == 0) return;
        const int z = detail::leadingZeros64(v);
        m_ = v << z;
        e_ = -z;
    }

    // One rounding of (-1)^neg * r * 2^e to 64 bits; r != 0. A caller that
    // lost bits below r has set r's lowest bit, which is then a sticky bit.
    [[gnu::always_inline]] static constexpr Extended rounded(bool neg, detail::u128 r,
                                                             int e) noexcept {
        Extended x;
        x.neg_ = neg;
        const auto top = static_cast<std::uint64_t>(r >> 64);
        if (top == 0) [[unlikely]] { // an exact difference of 64 bits at most
            const auto low = static_cast<std::uint64_t>(r);
            const int z = detail::leadingZeros64(low);
            x.m_ = low << z;
            x.e_ = e - z;
            return x;
        }
        const int z = __builtin_clzll(top);
        const detail::u128 norm = r << z;
        auto kept = static_cast<std::uint64_t>(norm >> 64);
        const auto rest = static_cast<std::uint64_t>(norm);
        constexpr std::uint64_t half = std::uint64_t{1} << 63;
        int ex = e - z + 64;
        kept += rest > half || (rest == half && (kept & 1));
        if (kept == 0) [[unlikely]] {
            kept = half;
            ++ex;
        }
        x.m_ = kept;
        x.e_ = ex;
        return x;
    }

    static constexpr Extended sumWithZero(Extended a, Extended b) noexcept {
        if (a.m_ != 0) return a;
        if (b.m_ != 0) return b;
        Extended z; // -0 only for -0 + -0
        z.neg_ = a.neg_ && b.neg_;
        return z;
    }

    // An integer that orders like the value (both zeros are 0).
    constexpr __int128 key() const noexcept {
        if (m_ == 0) return 0;
        const __int128 k = static_cast<__int128>(
            (static_cast<detail::u128>(static_cast<std::uint32_t>(e_) ^ 0x80000000u) << 64) | m_);
        return neg_ ? -k : k;
    }

    std::uint64_t m_ = 0; // significand, top bit set unless zero
    std::int32_t e_ = 0;  // value = m_ * 2^e_
    bool neg_ = false;
};

// x * 2^n, exact.
constexpr Extended ldexp(Extended x, int n) noexcept {
    return Extended::fromParts(x.negative(), x.significand(), x.exponent() + n);
}

// For test messages and traces: the significand in hexadecimal and the
// exponent, then the nearest double ("-0xc000000000000000p-63 (-1.5)").
std::ostream& operator<<(std::ostream& out, Extended x);

// Cut towards zero, and down to the next whole number.
Extended trunc(Extended x) noexcept;
Extended floor(Extended x) noexcept;

// The model's sine of an angle in radians: the exact sine rounded once to
// the nearest extended value. The angle must lie within +-2^32.
Extended sine(Extended x);

namespace detail {

// Exact decimal-to-extended rounding at compile time, for the literals below.
struct LiteralNumber {
    static constexpr int kLimbs = 64; // 2048 bits: 10^-400 .. 10^400 and more
    std::uint32_t limb[kLimbs] = {};

    constexpr bool isZero() const {
        for (std::uint32_t l : limb)
            if (l) return false;
        return true;
    }
    constexpr int bitLength() const {
        for (int i = kLimbs - 1; i >= 0; --i)
            if (limb[i]) return i * 32 + 32 - __builtin_clz(limb[i]);
        return 0;
    }
    constexpr void mulAdd(std::uint32_t f, std::uint32_t a) {
        std::uint64_t carry = a;
        for (std::uint32_t& l : limb) {
            const std::uint64_t t = std::uint64_t{l} * f + carry;
            l = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry) throw "literal too large";
    }
    constexpr void shiftLeft(int bits) {
        const int limbs = bits / 32, rest = bits % 32;
        if (bitLength() + bits > kLimbs * 32) throw "literal too large";
        for (int i = kLimbs - 1; i >= 0; --i) {
            const int from = i - limbs;
            std::uint32_t v = from >= 0 ? limb[from] << rest : 0;
            if (rest && from >= 1) v |= limb[from - 1] >> (32 - rest);
            limb[i] = v;
        }
    }
    constexpr void shiftRightOne() {
        for (int i = 0; i < kLimbs; ++i)
            limb[i] = (limb[i] >> 1) | (i + 1 < kLimbs ? limb[i + 1] << 31 : 0);
    }
    friend constexpr int compare(const LiteralNumber& a, const LiteralNumber& b) {
        for (int i = kLimbs - 1; i >= 0; --i)
            if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
        return 0;
    }
    constexpr void subtract(const LiteralNumber& b) {
        std::int64_t borrow = 0;
        for (int i = 0; i < kLimbs; ++i) {
            std::int64_t t = std::int64_t{limb[i]} - b.limb[i] - borrow;
            borrow = t < 0;
            limb[i] = static_cast<std::uint32_t>(t + (borrow << 32));
        }
    }
};

constexpr int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// [digits][.digits][e[+-]digits] or 0x[hex][.hex]p[+-]digits, digit
// separators (') allowed; rounded once to 64 bits, ties to even.
constexpr Extended parseLiteral(const char* text) {
    LiteralNumber num;
    int scale = 0; // decimal: value = num * 10^scale; hex: num * 2^scale
    bool hex = false, point = false, any = false;
    const char* p = text;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        hex = true;
        p += 2;
    }
    for (;; ++p) {
        const char c = *p;
        if (c == '\'') continue;
        if (c == '.') {
            if (point) throw "two points";
            point = true;
            continue;
        }
        const int digit = hex ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0) break;
        num.mulAdd(hex ? 16 : 10, static_cast<std::uint32_t>(digit));
        any = true;
        if (point) scale -= hex ? 4 : 1;
    }
    if (!any) throw "no digits";
    if (*p == (hex ? 'p' : 'e') || *p == (hex ? 'P' : 'E')) {
        ++p;
        bool negative = false;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        int e = 0;
        if (*p < '0' || *p > '9') throw "no exponent digits";
        for (; *p >= '0' && *p <= '9'; ++p)
            e = e * 10 + (*p - '0');
        scale += negative ? -e : e;
    } else if (hex) {
        throw "a hexadecimal literal needs its p exponent";
    }
    if (*p != '\0') throw "not a number";
    if (num.isZero()) return Extended();

    // value = num / den * 2^binary, with num / den scaled to 66..67 bits.
    LiteralNumber den;
    den.limb[0] = 1;
    int binary = 0;
    if (hex) {
        binary = scale;
    } else if (scale >= 0) {
        for (int i = 0; i < scale; ++i)
            num.mulAdd(10, 0);
    } else {
        for (int i = 0; i < -scale; ++i)
            den.mulAdd(10, 0);
    }
    const int s = 66 - num.bitLength() + den.bitLength();
    if (s > 0)
        num.shiftLeft(s);
    else
        den.shiftLeft(-s);
    binary -= s;
    // Restoring division: at most 68 quotient bits.
    u128 q = 0;
    LiteralNumber shifted = den;
    shifted.shiftLeft(68);
    for (int i = 68; i >= 0; --i, shifted.shiftRightOne()) {
        q <<= 1;
        if (compare(num, shifted) >= 0) {
            num.subtract(shifted);
            q |= 1;
        }
    }
    const bool inexact = !num.isZero();
    // q has at least 66 bits: a lost remainder is a sticky bit far below the
    // 64 kept ones.
    const int n = bitLength128(q);
    const int drop = n - 64;
    auto kept = static_cast<std::uint64_t>(q >> drop);
    const u128 rest = q & ((u128{1} << drop) - 1);
    const u128 half = u128{1} << (drop - 1);
    int e = binary + drop;
    if (rest > half || (rest == half && (inexact || (kept & 1)))) {
        if (++kept == 0) {
            kept = std::uint64_t{1} << 63;
            ++e;
        }
    }
    return Extended::fromParts(false, kept, e);
}

} // namespace detail

namespace literals {
// The extended value of a literal, rounded once as the unit rounds a constant:
// 0.1_x, 36.4_x, 0x1.ffffffffffp126_x.
consteval Extended operator""_x(const char* text) {
    return detail::parseLiteral(text);
}
} // namespace literals

} // namespace kesu
