// The integer implementation of the extended type against the processor's own
// 80-bit unit, bit for bit, on operands chosen to hit the hard cases: exact ties and near-ties, the
// largest and smallest 6-byte magnitudes, sums that cancel, quotients that
// round at the last bit. Only where that unit exists (x86-64); the count per
// operation comes from KESU_DIFFERENTIAL_CASES (default 10^6).
#include "runtime/extended.h"
#include "runtime/real.h"
#include "runtime/runerror.h"

#include <gtest/gtest.h>

#if defined(__x86_64__)

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

static_assert(LDBL_MANT_DIG == 64, "the reference is the 80-bit unit");

namespace kesu {
namespace {

using namespace kesu::literals;
using Hardware = long double;

long long caseCount() {
    const char* text = std::getenv("KESU_DIFFERENTIAL_CASES");
    return text ? std::atoll(text) : 1000000;
}

Hardware toHardware(Extended x) {
    unsigned char bytes[16] = {};
    const std::uint64_t m = x.significand();
    const int biased = x.isZero() ? 0 : x.exponent() + 63 + 16383;
    EXPECT_TRUE(biased >= 0 && biased < 0x7fff);
    const auto se = static_cast<std::uint16_t>((x.negative() ? 0x8000 : 0) | biased);
    std::memcpy(bytes, &m, 8);
    std::memcpy(bytes + 8, &se, 2);
    Hardware h;
    std::memcpy(&h, bytes, sizeof h);
    return h;
}

// Normal or zero values only: the cases never leave the format's normal range.
Extended fromHardware(Hardware h) {
    unsigned char bytes[16] = {};
    std::memcpy(bytes, &h, 10);
    std::uint64_t m;
    std::uint16_t se;
    std::memcpy(&m, bytes, 8);
    std::memcpy(&se, bytes + 8, 2);
    const bool negative = se >> 15;
    const int biased = se & 0x7fff;
    if (m == 0) return negative ? -Extended() : Extended();
    EXPECT_TRUE(biased > 0 && biased < 0x7fff && (m >> 63)) << "not a normal value";
    return Extended::fromParts(negative, m, biased - 16383 - 63);
}

std::string show(Extended a, Extended b) {
    std::ostringstream out;
    out << a << " and " << b;
    return out.str();
}

// Operands of many shapes.
class Operands {
  public:
    explicit Operands(std::uint64_t seed) : gen_(seed) {}

    std::uint64_t bits() { return gen_(); }
    int below(int n) { return static_cast<int>(gen_() % static_cast<std::uint64_t>(n)); }

    std::uint64_t significand() {
        const std::uint64_t r = gen_();
        switch (below(8)) {
        case 0: // a 6-byte real's 40 bits
            return (r | (std::uint64_t{1} << 63)) & ~std::uint64_t{0xffffff};
        case 1: // a small whole number
            return std::uint64_t(below(100000) + 1) << 40;
        case 2: // runs of ones or zeros near the bottom: near-ties
            return (r | (std::uint64_t{1} << 63)) ^ ((std::uint64_t{1} << below(64)) - 1);
        case 3: // few significant bits: products and sums tie exactly
            return (r | (std::uint64_t{1} << 63)) & ~((std::uint64_t{1} << (32 + below(32))) - 1);
        case 4: // all ones, or the leading bit alone
            return below(2) ? ~std::uint64_t{0} : std::uint64_t{1} << 63;
        default:
            return r | (std::uint64_t{1} << 63);
        }
    }

    int exponent() {
        switch (below(6)) {
        case 0: // the 6-byte range's ends: 2^127 and 2^-128
            return (below(2) ? 126 : -128) - 63 + below(3) - 1;
        case 1:
            return below(8) - 4 - 63;
        default:
            return below(300) - 150 - 63;
        }
    }

    Extended value() { return Extended::fromParts(below(2) != 0, significand(), exponent()); }

    // b near a: equal or neighbouring exponents, for cancellation and ties.
    Extended near(Extended a) {
        switch (below(5)) {
        case 0: { // a neighbour of a, either sign
            const std::uint64_t m = a.significand() + bits() % 8 - 4;
            return Extended::fromParts(below(2) != 0, m ? m : 1, a.exponent());
        }
        case 1: // one exponent apart
            return Extended::fromParts(below(2) != 0, significand(), a.exponent() + below(3) - 1);
        case 2: // just inside or beyond the 64 guard bits
            return Extended::fromParts(below(2) != 0, significand(), a.exponent() - 60 - below(10));
        case 3: // far below
            return Extended::fromParts(below(2) != 0, significand(),
                                       a.exponent() - 120 - below(20));
        default:
            return value();
        }
    }

  private:
    std::mt19937_64 gen_;
};

// Every 16th case has a signed zero for an operand, both now and then (never
// a zero divisor).
template <class Portable, class Reference>
void compareBinary(const char* name, std::uint64_t seed, Portable portable, Reference reference,
                   bool nearOperands, bool zeroDivisors = true) {
    Operands ops(seed);
    const long long n = caseCount();
    for (long long i = 0; i < n; ++i) {
        Extended a = ops.value();
        Extended b = nearOperands && (i & 1) ? ops.near(a) : ops.value();
        if (i % 16 == 0) {
            const auto zero = [&] { return ops.below(2) ? -Extended() : Extended(); };
            if (i % 32 == 0 || !zeroDivisors) a = zero();
            if (i % 32 != 0 && zeroDivisors) b = zero();
            if (i % 64 == 0 && zeroDivisors) b = zero();
        }
        const Extended want = fromHardware(reference(toHardware(a), toHardware(b)));
        const Extended got = portable(a, b);
        ASSERT_TRUE(got.identical(want))
            << name << " of " << show(a, b) << ": " << got << " instead of " << want;
    }
}

TEST(ExtendedDifferential, Sum) {
    compareBinary(
        "sum", 1, [](Extended a, Extended b) { return a + b; },
        [](Hardware a, Hardware b) { return a + b; }, true);
}

TEST(ExtendedDifferential, Difference) {
    compareBinary(
        "difference", 2, [](Extended a, Extended b) { return a - b; },
        [](Hardware a, Hardware b) { return a - b; }, true);
}

TEST(ExtendedDifferential, Product) {
    compareBinary(
        "product", 3, [](Extended a, Extended b) { return a * b; },
        [](Hardware a, Hardware b) { return a * b; }, false);
}

TEST(ExtendedDifferential, Quotient) {
    compareBinary(
        "quotient", 4, [](Extended a, Extended b) { return a / b; },
        [](Hardware a, Hardware b) { return a / b; }, true, false);
}

// A divisor that the compiler knows has its reciprocal worked out at compile
// time, a path of its own: the model's constant divisors, with dividends of
// every shape and, every other case, quotients next to a halfway point.
template <class Divide>
void compareByConstant(Extended divisor, Divide divide, std::uint64_t seed) {
    Operands ops(seed);
    const long long n = caseCount() / 8;
    for (long long i = 0; i < n; ++i) {
        Extended a = i % 16 == 0 ? Extended() : ops.value();
        if (i & 1) {
            const int s = ops.below(40) - 20 - 63;
            a = divisor * Extended::fromParts(false, ops.bits() | (std::uint64_t{1} << 63), s) +
                divisor * Extended::fromParts(false, 1, s - 1);
        }
        const Extended want = fromHardware(toHardware(a) / toHardware(divisor));
        ASSERT_TRUE(divide(a).identical(want)) << show(a, divisor);
    }
}

TEST(ExtendedDifferential, QuotientsByConstants) {
    compareByConstant(
        Extended(2), [](Extended a) { return a / Extended(2); }, 21);
    compareByConstant(
        Extended(3), [](Extended a) { return a / Extended(3); }, 22);
    compareByConstant(
        Extended(17), [](Extended a) { return a / Extended(17); }, 23);
    compareByConstant(
        Extended(100), [](Extended a) { return a / Extended(100); }, 24);
    compareByConstant(
        Extended(3000), [](Extended a) { return a / Extended(3000); }, 25);
    compareByConstant(
        36.4_x, [](Extended a) { return a / 36.4_x; }, 26);
    compareByConstant(
        666.66666_x, [](Extended a) { return a / 666.66666_x; }, 27);
    compareByConstant(
        -0.3_x, [](Extended a) { return a / -0.3_x; }, 28);
}

// Dividends made from a divisor and a quotient that lies on or next to a
// halfway point, so that the result rounds at its last bit.
TEST(ExtendedDifferential, QuotientsThatRoundAtTheLastBit) {
    Operands ops(5);
    const long long n = caseCount();
    for (long long i = 0; i < n; ++i) {
        const Extended b = ops.value();
        const std::uint64_t q = ops.bits() | (std::uint64_t{1} << 63);
        // b (q + 1/2) 2^s, q of 64 bits: no quotient ties exactly, but the two
        // roundings here leave it within a few units of the 65th bit.
        const int s = ops.below(40) - 20 - 63;
        const Extended a =
            b * Extended::fromParts(false, q, s) + b * Extended::fromParts(false, 1, s - 1);
        const Extended want = fromHardware(toHardware(a) / toHardware(b));
        ASSERT_TRUE((a / b).identical(want)) << show(a, b);
    }
}

TEST(ExtendedDifferential, Comparisons) {
    Operands ops(6);
    const long long n = caseCount();
    for (long long i = 0; i < n; ++i) {
        const Extended a = ops.value();
        Extended b = (i & 1) ? ops.near(a) : ops.value();
        if (i % 7 == 0) b = (i & 8) ? a : -a;
        const Hardware ha = toHardware(a), hb = toHardware(b);
        ASSERT_EQ(a < b, ha < hb) << show(a, b);
        ASSERT_EQ(a == b, ha == hb) << show(a, b);
        ASSERT_EQ(a <= b, ha <= hb) << show(a, b);
    }
}

TEST(ExtendedDifferential, FromIntegersFloatsAndDoubles) {
    Operands ops(7);
    const long long n = caseCount();
    for (long long i = 0; i < n; ++i) {
        const auto v = static_cast<long long>(ops.bits() >> ops.below(64));
        ASSERT_TRUE(Extended(v).identical(fromHardware(static_cast<Hardware>(v)))) << v;
        const auto i32 = static_cast<std::int32_t>(ops.bits());
        ASSERT_TRUE(Extended(i32).identical(fromHardware(static_cast<Hardware>(i32)))) << i32;
        const double d = std::ldexp(static_cast<double>(ops.bits() >> 11), ops.below(400) - 200);
        ASSERT_TRUE(Extended(d).identical(fromHardware(static_cast<Hardware>(d)))) << d;
        const float f = std::ldexp(static_cast<float>(ops.bits() >> 40), ops.below(200) - 130);
        ASSERT_TRUE(Extended(f).identical(fromHardware(static_cast<Hardware>(f)))) << f;
    }
}

// The nearest float and double of an extended value, denormals included.
TEST(ExtendedDifferential, ToFloatAndDouble) {
    Operands ops(8);
    const long long n = caseCount();
    for (long long i = 0; i < n; ++i) {
        const Extended x =
            Extended::fromParts(ops.below(2) != 0, ops.significand(), ops.below(320) - 175 - 63);
        const Hardware h = toHardware(x);
        const float f = static_cast<float>(h);
        const float fx = x.toFloat();
        ASSERT_EQ(std::memcmp(&f, &fx, 4), 0) << x;
        const Extended y =
            Extended::fromParts(ops.below(2) != 0, ops.significand(), ops.below(2200) - 1100 - 63);
        const double d = static_cast<double>(toHardware(y));
        const double dy = y.toDouble();
        ASSERT_EQ(std::memcmp(&d, &dy, 8), 0) << y;
    }
}

// The store to the 6-byte real as the old hardware store did it: add and take
// away 2^(k + 24) to round at 40 bits, then check the range.
TEST(ExtendedDifferential, StoreToTheSixByteReal) {
    Operands ops(9);
    const long long n = caseCount();
    for (long long i = 0; i < n; ++i) {
        Extended x = ops.value();
        if (i % 3 == 0) // halfway between two 6-byte values, or next to it
            x = Extended::fromParts(x.negative(),
                                    (x.significand() & ~std::uint64_t{0xffffff}) | 0x800000 |
                                        (ops.bits() % 3 - 1),
                                    x.exponent());
        const Hardware h = toHardware(x);
        if (h == 0) continue;
        const double binade = std::ldexp(1.0, std::ilogb(static_cast<double>(h)) + 24);
        const Hardware shift = h < 0 ? -binade : binade;
        const Hardware rounded = (h + shift) - shift;
        const Hardware magnitude = std::fabs(rounded);
        const bool overflow = magnitude > static_cast<Hardware>(0x1.fffffffffep126);
        int code = 0;
        Real stored;
        try {
            stored = Real::store(x);
        } catch (const RunError& e) {
            code = e.code();
        }
        if (overflow) {
            ASSERT_EQ(code, kErrorOverflow) << x;
        } else if (magnitude < 0x1p-128L) {
            ASSERT_EQ(code, 0) << x;
            ASSERT_EQ(stored.toDouble(), 0.0) << x;
        } else {
            ASSERT_EQ(code, 0) << x;
            ASSERT_EQ(stored.toDouble(), static_cast<double>(rounded)) << x;
        }
        // And back: a 6-byte real widens exactly.
        ASSERT_TRUE(stored.ext() == fromHardware(stored.toDouble())) << x;
    }
}

// Whole numbers: halves to even (the unit's rounding), halves away, cut.
TEST(ExtendedDifferential, ToWholeNumbers) {
    Operands ops(10);
    const long long n = caseCount();
    for (long long i = 0; i < n; ++i) {
        std::uint64_t m = ops.significand();
        if (i % 3 == 0) m = (m & ~((std::uint64_t{1} << 40) - 1)) | (std::uint64_t{1} << 39);
        const Extended x = Extended::fromParts(ops.below(2) != 0, m, ops.below(36) - 3 - 63);
        const Hardware h = toHardware(x);
        struct Way {
            const char* name;
            std::int32_t (*portable)(Extended, SourcePlace);
            Hardware (*reference)(Hardware);
        };
        const Way ways[] = {
            {"roundHalfEven", roundHalfEven, [](Hardware v) { return std::nearbyint(v); }},
            {"roundHalfAway", roundHalfAway, [](Hardware v) { return std::round(v); }},
            {"truncToInt", truncToInt, [](Hardware v) { return std::trunc(v); }}};
        for (const Way& way : ways) {
            const Hardware whole = way.reference(h);
            int code = 0;
            std::int32_t got = 0;
            try {
                got = way.portable(x, SourcePlace::current());
            } catch (const RunError& e) {
                code = e.code();
            }
            if (whole >= -2147483648.0L && whole <= 2147483647.0L) {
                ASSERT_EQ(code, 0) << way.name << " " << x;
                ASSERT_EQ(got, static_cast<std::int32_t>(whole)) << way.name << " " << x;
            } else {
                ASSERT_EQ(code, kErrorInvalidOperation) << way.name << " " << x;
            }
        }
        ASSERT_TRUE(trunc(x).identical(fromHardware(std::trunc(h)))) << x;
        ASSERT_TRUE(floor(x).identical(fromHardware(std::floor(h)))) << x;
    }
}

// Literals round as the compiler rounds them for the unit: the program's own
// constants, then random decimal texts against the C library's reading.
TEST(ExtendedDifferential, Literals) {
    struct Case {
        kesu::Extended literal;
        Hardware hardware;
    };
    const Case constants[] = {
        {36.4_x, 36.4L},
        {1.1_x, 1.1L},
        {0.4_x, 0.4L},
        {0.1_x, 0.1L},
        {0.3_x, 0.3L},
        {1.5_x, 1.5L},
        {666.66666_x, 666.66666L},
        {666.666_x, 666.666L},
        {0.2_x, 0.2L},
        {0.7_x, 0.7L},
        {0.01428_x, 0.01428L},
        {0.03_x, 0.03L},
        {0.25_x, 0.25L},
        {1e30_x, 1e30L},
        {2147483647.5_x, 2147483647.5L},
        {0x1.ffffffffffp126_x, 0x1.ffffffffffp126L},
        {1e-300_x, 1e-300L},
        {123456789012345678901234567890_x, 123456789012345678901234567890.0L},
    };
    for (const Case& c : constants)
        EXPECT_TRUE(c.literal.identical(fromHardware(c.hardware))) << c.literal;
    Operands ops(11);
    const long long n = caseCount() / 10;
    for (long long i = 0; i < n; ++i) {
        std::string text = std::to_string(ops.bits() >> ops.below(64));
        if (ops.below(2))
            text.insert(text.size() -
                            static_cast<std::size_t>(ops.below(static_cast<int>(text.size()))),
                        ".");
        else
            text += ".0";
        text += "e" + std::to_string(ops.below(80) - 40);
        const Extended got = detail::parseLiteral(text.c_str());
        const Extended want = fromHardware(std::strtold(text.c_str(), nullptr));
        ASSERT_TRUE(got.identical(want)) << text << ": " << got << " instead of " << want;
    }
}

} // namespace
} // namespace kesu

#else

TEST(ExtendedDifferential, NeedsTheEightyBitUnit) {
    GTEST_SKIP() << "the reference unit exists on x86-64 only";
}

#endif
