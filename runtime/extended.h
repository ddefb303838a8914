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
//
// `Extended` is that arithmetic in integer code, the same bits on every
// processor and in WebAssembly; on x86-64 the test suite checks it against the
// processor's own 80-bit unit bit for bit. `Extended` is its name in the programs.
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <type_traits>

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

// `wide` shifted right by `drop` (1 to 127) bits, rounded to the nearest: an
// exact half goes up when `sticky` says that bits below `wide` were set (the
// value lies above the half), else to even. The result may carry into bit
// 128 - drop.
constexpr u128 roundedShift(u128 wide, int drop, bool sticky = false) noexcept {
    u128 kept = wide >> drop;
    const u128 rest = wide & ((u128{1} << drop) - 1);
    const u128 half = u128{1} << (drop - 1);
    if (rest > half || (rest == half && (sticky || (kept & 1)))) ++kept;
    return kept;
}

// c ? a : b where the data decides either way: told that both are as
// likely, the compilers make it a conditional move rather than a branch.
template <class T> [[gnu::always_inline]] constexpr T pick(bool c, T a, T b) noexcept {
    return __builtin_expect_with_probability(c, true, 0.5) ? a : b;
}

struct Division {
    std::uint64_t quotient, remainder;
};

// floor((2^128 - 1) / d) - 2^64 for a d with its top bit set.
constexpr std::uint64_t reciprocal(std::uint64_t d) noexcept {
    return static_cast<std::uint64_t>(~u128{0} / d);
}

// (high, low) / d for a d with its top bit set and high < d, by the reciprocal
// v of d and two multiplications (Moeller and Granlund's division by an
// invariant integer).
[[gnu::always_inline]] constexpr Division divide(std::uint64_t high, std::uint64_t low,
                                                 std::uint64_t d, std::uint64_t v) noexcept {
    u128 q = static_cast<u128>(v) * high;
    q += (static_cast<u128>(high + 1) << 64) | low;
    auto q1 = static_cast<std::uint64_t>(q >> 64);
    const auto q0 = static_cast<std::uint64_t>(q);
    std::uint64_t r = low - q1 * d;
    // Either way as often: by a mask, not a branch.
    const std::uint64_t over = 0 - static_cast<std::uint64_t>(r > q0);
    q1 += over;
    r += over & d;
    if (r >= d) [[unlikely]] {
        ++q1;
        r -= d;
    }
    return {q1, r};
}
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
        if (field == 0 && fraction != 0) [[unlikely]] { // a denormal
            const int z = detail::leadingZeros64(fraction);
            m_ = fraction << z;
            e_ = -1074 - z;
            return;
        }
        m_ =
            detail::pick(field != 0, (fraction | (std::uint64_t{1} << 52)) << 11, std::uint64_t{0});
        e_ = detail::pick(field != 0, field - 1075 - 11, kZeroExponent);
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

    // Sums and quotients run out of line: the model uses a few hundred of
    // them a year, each once, and one shared copy stays in the instruction
    // cache where hundreds of inlined copies would not; the product is short
    // enough to inline. Constant expressions take the same code at compile
    // time.

    [[gnu::always_inline]] friend constexpr Extended operator+(Extended a, Extended b) noexcept {
        if (__builtin_is_constant_evaluated()) return sum(a, b);
        return sumAtRunTime(a.m_, a.e_, a.neg_, b.m_, b.e_, b.neg_);
    }
    [[gnu::always_inline]] friend constexpr Extended operator-(Extended a, Extended b) noexcept {
        return a + (-b);
    }

    [[gnu::always_inline]] friend constexpr Extended operator*(Extended a, Extended b) noexcept {
        return product(a, b);
    }

    [[gnu::always_inline]] friend constexpr Extended operator/(Extended a, Extended b) {
        if (b.m_ == 0) [[unlikely]]
            detail::extendedDivisionByZero(a.m_ == 0);
        const int e = a.e_ - b.e_;
        const bool negative = a.neg_ != b.neg_;
        if (__builtin_is_constant_evaluated())
            return quotient(a.m_, b.m_, e, negative, detail::reciprocal(b.m_));
        // A divisor known to the compiler has its reciprocal worked out there.
        if (__builtin_constant_p(b.m_))
            return quotientAtRunTime(a.m_, b.m_, e, negative, detail::reciprocal(b.m_));
        return quotientAtRunTime(a.m_, b.m_, e, negative);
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
    friend class Real;

    // The exponent of zero: below every other, so that sums and comparisons
    // need no case of their own for it (and far from overflowing when two
    // are added).
    static constexpr std::int32_t kZeroExponent = -(1 << 29);

    constexpr void setWhole(std::uint64_t v) noexcept {
        if (v == 0) return;
        const int z = detail::leadingZeros64(v);
        m_ = v << z;
        e_ = -z;
    }

    // Results of their operands alone: the model's values stay in registers
    // around the calls.
    // The parts one by one, each in a register of its own.
    [[gnu::const]] static Extended sumAtRunTime(std::uint64_t ma, std::int32_t ea, bool na,
                                                std::uint64_t mb, std::int32_t eb,
                                                bool nb) noexcept;
    // Quotients take a's and b's significands, the difference of their
    // exponents and the sign.
    [[gnu::const]] static Extended quotientAtRunTime(std::uint64_t ma, std::uint64_t mb, int e,
                                                     bool negative) noexcept;
    [[gnu::const]] static Extended quotientAtRunTime(std::uint64_t ma, std::uint64_t mb, int e,
                                                     bool negative,
                                                     std::uint64_t reciprocal) noexcept;

    static constexpr Extended fromRaw(bool negative, std::uint64_t m, int e) noexcept {
        Extended r;
        r.m_ = m;
        r.e_ = e;
        r.neg_ = negative;
        return r;
    }
    static constexpr Extended signedZero(bool negative) noexcept {
        Extended z;
        z.neg_ = negative;
        return z;
    }

    // Branches where one way is rare (a zero, a far operand, a cancellation,
    // a carry out of rounding); selects where the data decides either way.
    // Rounding to nearest goes halves up, then a tie clears the last bit:
    // that is the even neighbour, and a shorter path than testing the bit.
    [[gnu::always_inline]] static constexpr Extended sum(Extended a, Extended b) noexcept {
        constexpr std::uint64_t top = std::uint64_t{1} << 63;
        // a is the one with the larger exponent (a zero has the smallest).
        const bool swap = a.e_ < b.e_;
        const std::uint64_t ma = detail::pick(swap, b.m_, a.m_);
        const std::uint64_t mb = detail::pick(swap, a.m_, b.m_);
        const std::int32_t ea = detail::pick(swap, b.e_, a.e_);
        const auto d = static_cast<std::uint32_t>(detail::pick(swap, b.e_ - a.e_, a.e_ - b.e_));
        const bool negative = swap ? b.neg_ : a.neg_;
        if (mb == 0) [[unlikely]] { // x + 0 is x; -0 only for -0 + -0
            if (ma == 0) return signedZero(a.neg_ && b.neg_);
            return fromRaw(negative, ma, ea);
        }
        const bool subtract = a.neg_ != b.neg_;
        if (d >= 64) [[unlikely]]
            return sumOfFar(ma, mb, ea, d, negative, subtract);
        if (subtract & (d == 0)) [[unlikely]] { // exact, and either may be the larger
            const bool below = ma < mb;
            return cancelled(negative != below, below ? mb - ma : ma - mb, 0, ea);
        }
        // a at bits 126..63 and b shifted below it: both exact in 128 bits,
        // and so is their sum or difference.
        const detail::u128 wa = (static_cast<detail::u128>(ma >> 1) << 64) | (ma << 63);
        const detail::u128 wb =
            (static_cast<detail::u128>((mb >> 1) >> d) << 64) | (mb << (63 - d));
        const detail::u128 w = subtract ? wa - wb : wa + wb;
        const auto hi = static_cast<std::uint64_t>(w >> 64), lo = static_cast<std::uint64_t>(w);
        if (hi == 0) [[unlikely]] // a deep cancellation, exact as it is
            return cancelled(negative, hi, lo, ea + 1);
        // The leading bit to bit 63, the rest rounds.
        const int z = __builtin_clzll(hi);
        const std::uint64_t rest = lo << z;
        std::uint64_t m = (hi << z) | ((lo >> 1) >> (63 - z));
        m = (m + static_cast<std::uint64_t>(rest >= top)) &
            ~static_cast<std::uint64_t>(rest == top);
        int e = ea + 1 - z;
        if (m == 0) [[unlikely]] { // rounded up to 2^64
            m = top;
            ++e;
        }
        return fromRaw(negative, m, e);
    }

    // b lies a whole word or more below a: it reaches the rounding only
    // through its top bits and one sticky bit for the rest, far below the
    // rounding point and never on a halfway boundary.
    static constexpr Extended sumOfFar(std::uint64_t ma, std::uint64_t mb, int ea, std::uint32_t d,
                                       bool negative, bool subtract) noexcept {
        constexpr std::uint64_t top = std::uint64_t{1} << 63;
        const std::uint32_t far = (d - 64) & 63;
        const std::uint64_t bl =
            d < 128 ? (mb >> far) | static_cast<std::uint64_t>(((mb << 1) << (63 - far)) != 0) : 1;
        std::uint64_t hi, lo;
        int e = ea;
        if (!subtract) {
            hi = ma;
            lo = bl;
        } else {
            lo = 0 - bl;
            hi = ma - 1;
            if (hi < top) {
                hi = (hi << 1) | (lo >> 63);
                lo <<= 1;
                --e;
            }
        }
        hi = (hi + static_cast<std::uint64_t>(lo >= top)) & ~static_cast<std::uint64_t>(lo == top);
        if (hi == 0) {
            hi = top;
            ++e;
        }
        return fromRaw(negative, hi, e);
    }

    [[gnu::always_inline]] static constexpr Extended product(Extended a, Extended b) noexcept {
        constexpr std::uint64_t half = std::uint64_t{1} << 63;
        const detail::u128 p = static_cast<detail::u128>(a.m_) * b.m_; // [2^126, 2^128) or 0
        const auto lo = static_cast<std::uint64_t>(p);
        // p rounded at bit 64 (right from 2^127 on, where it never carries
        // out) and at bit 63 (right below; 0 where it carries out to 2^64),
        // both at once.
        const auto atTop =
            static_cast<std::uint64_t>((p + half) >> 64) & ~static_cast<std::uint64_t>(lo == half);
        const auto below = static_cast<std::uint64_t>(((p << 1) + half) >> 64) &
                           ~static_cast<std::uint64_t>((lo << 1) == half);
        const bool useTop = (static_cast<std::uint64_t>(p >> 64) >> 63) != 0;
        std::uint64_t m = detail::pick(useTop, atTop, below);
        const bool negative = a.neg_ != b.neg_;
        int e = a.e_ + b.e_ + 63 + static_cast<int>(useTop);
        if (m == 0) [[unlikely]] { // a zero operand, or rounded up to 2^64
            if ((a.m_ == 0) | (b.m_ == 0)) return signedZero(negative);
            m = half;
            ++e;
        }
        return fromRaw(negative, m, e);
    }

    // ma / mb * 2^e; mb must not be zero, v is its reciprocal (detail::reciprocal).
    [[gnu::always_inline]] static constexpr Extended
    quotient(std::uint64_t ma, std::uint64_t mb, int e, bool negative, std::uint64_t v) noexcept {
        if (ma == 0) [[unlikely]]
            return signedZero(negative);
        // A quotient of exactly 64 bits, then the remainder decides the rounding.
        const Numerator n = numerator(ma, mb);
        const detail::Division qr = detail::divide(n.high, n.low, mb, v);
        return roundedQuotient(qr, mb, e - n.shift, negative);
    }

    // a * 2^shift with shift 64 when a < d, else 63: below 2^64 d, at least 2^63 d.
    struct Numerator {
        std::uint64_t high, low;
        int shift;
    };
    [[gnu::always_inline]] static constexpr Numerator numerator(std::uint64_t a,
                                                                std::uint64_t d) noexcept {
        const bool less = a < d;
        return {detail::pick(less, a, a >> 1), detail::pick(less, std::uint64_t{0}, a << 63),
                63 + static_cast<int>(less)};
    }

    // q + r / d rounded to 64 bits, times 2^e.
    [[gnu::always_inline]] static constexpr Extended
    roundedQuotient(detail::Division qr, std::uint64_t d, int e, bool negative) noexcept {
        const std::uint64_t other = d - qr.remainder;
        std::uint64_t q = (qr.quotient + static_cast<std::uint64_t>(qr.remainder >= other)) &
                          ~static_cast<std::uint64_t>(qr.remainder == other);
        if (q == 0) [[unlikely]] { // rounded up to 2^64
            q = std::uint64_t{1} << 63;
            ++e;
        }
        return fromRaw(negative, q, e);
    }

    // A difference that lost two or more leading bits: a and b were within a
    // factor of two, so it is exact and only needs normalising.
    static constexpr Extended cancelled(bool neg, std::uint64_t hi, std::uint64_t lo,
                                        int e) noexcept {
        if (hi == 0) {
            if (lo == 0) return Extended(); // exact cancellation gives +0
            hi = lo;
            lo = 0;
            e -= 64;
        }
        const int z = __builtin_clzll(hi);
        Extended r;
        r.m_ = z ? (hi << z) | (lo >> (64 - z)) : hi;
        r.e_ = e - z;
        r.neg_ = neg;
        return r;
    }

    // An integer that orders like the value; both zeros are 0.
    constexpr __int128 key() const noexcept {
        const __int128 k = static_cast<__int128>(
            (static_cast<detail::u128>(static_cast<std::uint32_t>(e_ - kZeroExponent)) << 64) | m_);
        const __int128 mask = -static_cast<__int128>(neg_);
        return (k ^ mask) - mask;
    }

    std::uint64_t m_ = 0;            // significand, top bit set unless zero
    std::int32_t e_ = kZeroExponent; // value = m_ * 2^e_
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
