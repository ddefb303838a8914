#include "runtime/real.h"
#include "runtime/runerror.h"
#include "runtime/tests/error_of.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace kesu {
namespace {

struct StoreCase {
    long double in;
    long double out;
};

TEST(RealStore, RoundsToNearestTiesToEvenAtBit40) {
    const StoreCase cases[] = {
        {1.0L, 1.0L},
        {1.0L + 0x1p-40L, 1.0L},                       // tie, 1 is even
        {1.0L + 0x3p-40L, 1.0L + 0x1p-38L},            // tie, 1 + 2^-39 is odd
        {1.0L + 0x1p-40L + 0x1p-63L, 1.0L + 0x1p-39L}, // just above the tie
        {1.0L + 0x1p-40L - 0x1p-63L, 1.0L},            // just below it
        {-(1.0L + 0x3p-40L), -(1.0L + 0x1p-38L)},      // the sign plays no part
        {2.0L - 0x1p-41L, 2.0L},                       // carry into the exponent
        {0.1L, 879609302221.0L * 0x1p-43L},            // 1.6 * 2^39 = 879609302220.8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Real::store(c.in).ext(), c.out) << std::hexfloat << c.in;
    }
}

TEST(RealStore, RangeEnds) {
    const long double largest = 0x1.fffffffffep126L;
    EXPECT_EQ(Real::largest().ext(), largest);
    EXPECT_EQ(Real::smallest().ext(), 0x1p-128L);
    EXPECT_EQ(Real::store(largest).ext(), largest);
    EXPECT_EQ(Real::store(largest + 0x1p85L).ext(), largest); // a quarter unit above
    EXPECT_EQ(Real::store(0x1p-128L).ext(), 0x1p-128L);
    // Just below the smallest, the rounding reaches it.
    EXPECT_EQ(Real::store(0x1p-128L - 0x1p-170L).ext(), 0x1p-128L);
    EXPECT_EQ(Real::store(0x1p-129L).ext(), 0.0L);
    EXPECT_EQ(Real::store(-0x1p-129L).ext(), 0.0L);
    EXPECT_FALSE(std::signbit(Real::store(-0x1p-129L).ext()));
    EXPECT_FALSE(std::signbit(Real::store(-0.0L).ext()));
    EXPECT_EQ(Real::store(0x1p-16440L).ext(), 0.0L); // an extended denormal
}

TEST(RealStore, OverflowStopsWith205AndNaNWith207) {
    const long double largest = 0x1.fffffffffep126L;
    EXPECT_EQ(errorOf([&] { Real::store(largest + 0x1p86L); }), 205); // tie rounds up, odd
    EXPECT_EQ(errorOf([] { Real::store(0x1p127L); }), 205);
    EXPECT_EQ(errorOf([] { Real::store(-0x1p200L); }), 205);
    EXPECT_EQ(errorOf([] { Real::store(std::numeric_limits<long double>::infinity()); }), 205);
    EXPECT_EQ(errorOf([] { Real::store(std::numeric_limits<long double>::quiet_NaN()); }), 207);
}

} // namespace
namespace placetest {
Real storeHuge() {
    return Real::store(1e300L);
}
} // namespace placetest
namespace {

TEST(RealStore, ErrorNamesTheCallingFunction) {
    try {
        placetest::storeHuge();
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(std::string(e.what()), "Runtime error 205 at kesu::placetest::storeHuge.");
        EXPECT_EQ(e.status(), 205);
    }
}

// The store works with extended arithmetic; nearestReal rounds the integer
// significand. Both must agree everywhere, ties and range ends included.
TEST(RealStore, AgreesWithTheIntegerRounding) {
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t m = random() | (1ULL << 63);
        if (i % 3 == 0) m = (m & ~0xffffffULL) | 0x800000; // a tie at bit 40
        if (i % 3 == 1) m |= 0xffffff0000000000ULL;        // carries into the exponent
        const int e = static_cast<int>(random() % 270) - 140;
        const bool negative = random() & 1;
        const long double x = std::ldexp(negative ? -static_cast<long double>(m) : m, e - 63);
        const std::optional<Real> want = nearestReal(negative, m, e - 63);
        if (want) {
            const Real got = Real::store(x);
            ASSERT_EQ(got.ext(), want->ext()) << std::hexfloat << x;
            ASSERT_EQ(std::signbit(got.ext()), std::signbit(want->ext())) << std::hexfloat << x;
        } else {
            ASSERT_EQ(errorOf([&] { Real::store(x); }), 205) << std::hexfloat << x;
        }
    }
}

TEST(Real, IntegersAreExactUpTo2To40) {
    EXPECT_EQ(Real(0).ext(), 0.0L);
    EXPECT_EQ(Real(-32768).ext(), -32768.0L);
    EXPECT_EQ(Real((1LL << 40) - 1).ext(), 1099511627775.0L);
    EXPECT_EQ(Real((1LL << 40) + 1).ext(), 1099511627776.0L); // tie to even
    EXPECT_EQ(Real((1LL << 40) + 3).ext(), 1099511627780.0L); // tie, odd neighbour below
    EXPECT_EQ(Real(-((1LL << 40) + 3)).ext(), -1099511627780.0L);
}

TEST(Real, SignificandAndExponent) {
    const Real r(1.0L + 0x1p-39L);
    EXPECT_EQ(r.significand(), (1ULL << 39) + 1);
    EXPECT_EQ(r.exponent(), -39);
    EXPECT_EQ(Real(0).significand(), 0u);
    EXPECT_EQ(Real(-6).significand(), 3ULL << 38);
    EXPECT_EQ(Real(-6).exponent(), 2 - 39);
}

// The 6-byte operations round the exact result once. Each case is built so that
// computing in extended first and storing then rounds twice to another value.
TEST(RealArithmetic, RoundsTheExactResultOnce) {
    {
        const Real a(1), b(0x1p-40L + 0x1p-70L); // 1 + 2^-40 + 2^-70: above the tie
        EXPECT_EQ((a + b).ext(), 1.0L + 0x1p-39L);
        EXPECT_EQ(Real::store(ext(a) + b).ext(), 1.0L); // extended lands on the tie
    }
    {
        // (1 + 2^-26)(1 + 2^-14 + 2^-38) = G + 2^-40 + 2^-64, G even at bit 40.
        const Real a(1.0L + 0x1p-26L), b(1.0L + 0x1p-14L + 0x1p-38L);
        const long double g = 1.0L + 0x1p-14L + 0x1p-26L + 0x1p-38L;
        EXPECT_EQ((a * b).ext(), g + 0x1p-39L);
        EXPECT_EQ(Real::store(ext(a) * b).ext(), g);
    }
    {
        // (1 + 2^-30) / (2 - 2^-39) = 1/2 + 2^-31 + 2^-41 + (less than 2^-65).
        const Real a(1.0L + 0x1p-30L), b(2.0L - 0x1p-39L);
        EXPECT_EQ((a / b).ext(), 0.5L + 0x1p-31L + 0x1p-40L);
        EXPECT_EQ(Real::store(ext(a) / b).ext(), 0.5L + 0x1p-31L);
    }
}

struct OpCase {
    long double a;
    char op;
    long double b;
    long double result;
};

TEST(RealArithmetic, Table) {
    const OpCase cases[] = {
        {1, '+', 2, 3},
        {1.0L + 0x1p-39L, '+', 0x1p-40L, 1.0L + 0x1p-38L},  // tie, odd: up
        {1, '+', 0x1p-40L, 1},                              // tie, even: stays
        {1.0L + 0x1p-39L, '+', 0x1p-100L, 1.0L + 0x1p-39L}, // far below
        {1, '-', 0x1p-100L, 1},                             // far below, other side
        {1, '-', 0x1p-41L, 1},                              // tie below 1: 1 is even
        {1, '-', 0x3p-42L, 1.0L - 0x1p-40L},                // above that tie
        {1.0L + 0x1p-39L, '-', 1, 0x1p-39L},                // cancellation is exact
        {5, '-', 5, 0},
        {-2, '+', 0.5L, -1.5L},
        {3, '*', -7, -21},
        {0, '*', -7, 0},
        {1, '/', 3, 733007751851.0L * 0x1p-41L}, // 2^41 / 3 = 733007751850.67
        {2, '/', 3, 733007751851.0L * 0x1p-40L},
        {-10, '/', 4, -2.5L},
        {0x1p-128L, '*', 0.5L, 0}, // below the range
        {0x1p-128L, '/', 2, 0},
        {0x1p-127L, '/', 2, 0x1p-128L},
    };
    for (const auto& c : cases) {
        const Real a(c.a), b(c.b);
        Real r;
        switch (c.op) {
        case '+':
            r = a + b;
            break;
        case '-':
            r = a - b;
            break;
        case '*':
            r = a * b;
            break;
        default:
            r = a / b;
            break;
        }
        EXPECT_EQ(r.ext(), c.result) << std::hexfloat << c.a << ' ' << c.op << ' ' << c.b;
        EXPECT_FALSE(std::signbit(r.ext()) && r.ext() == 0);
    }
}

TEST(RealArithmetic, CompoundAssignmentAndNegation) {
    Real r(10);
    r += Real(5);
    r -= Real(1);
    r *= Real(3);
    r /= Real(7);
    EXPECT_EQ(r.ext(), 6.0L);
    EXPECT_EQ((-r).ext(), -6.0L);
    EXPECT_FALSE(std::signbit((-Real(0)).ext()));
}

TEST(RealArithmetic, OverflowAndDivisionErrors) {
    EXPECT_EQ(errorOf([] { Real::largest() + Real::largest(); }), 205);
    EXPECT_EQ(errorOf([] { Real::largest() * Real(2); }), 205);
    EXPECT_EQ(errorOf([] { Real::largest() / Real(0.5L); }), 205);
    EXPECT_EQ(errorOf([] { Real(1) / Real(0); }), 200);
    EXPECT_EQ(errorOf([] { Real(-5) / Real(0); }), 200);
    EXPECT_EQ(errorOf([] { Real(0) / Real(0); }), 207);
    EXPECT_EQ(errorOf([] { divide(1.0L, 0.0L); }), 200);
    EXPECT_EQ(errorOf([] { divide(0.0L, 0.0L); }), 207);
    EXPECT_EQ(divide(1.0L, 4.0L), 0.25L);
}

struct RoundCase {
    long double in;
    std::int32_t even;
    std::int32_t away;
    std::int32_t cut;
};

TEST(RealConversion, RoundingDirections) {
    const RoundCase cases[] = {
        {2.5L, 2, 3, 2},      {3.5L, 4, 4, 3},
        {-2.5L, -2, -3, -2},  {-3.5L, -4, -4, -3},
        {0.5L, 0, 1, 0},      {-0.5L, 0, -1, 0},
        {1.444L, 1, 1, 1},    {2.5L - 0x1p-60L, 2, 2, 2},
        {-7.9L, -8, -8, -7},  {80.0L / 32, 2, 3, 2},
        {13.0L / 9, 1, 1, 1}, {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.in), c.even) << c.in;
        EXPECT_EQ(roundHalfAway(c.in), c.away) << c.in;
        EXPECT_EQ(truncToInt(c.in), c.cut) << c.in;
    }
}

TEST(RealConversion, OutsideLongIntIs207) {
    EXPECT_EQ(errorOf([] { roundHalfEven(2147483647.5L); }), 207); // the even neighbour is 2^31
    EXPECT_EQ(roundHalfEven(2147483646.5L), 2147483646);
    EXPECT_EQ(errorOf([] { roundHalfAway(2147483647.5L); }), 207);
    EXPECT_EQ(errorOf([] { truncToInt(-2147483649.0L); }), 207);
    EXPECT_EQ(truncToInt(2147483647.9L), 2147483647);
    EXPECT_EQ(roundHalfEven(-2147483648.5L), -2147483647 - 1); // even, inside
    EXPECT_EQ(errorOf([] { roundHalfAway(-2147483648.5L); }), 207);
    EXPECT_EQ(errorOf([] { roundHalfEven(std::numeric_limits<long double>::quiet_NaN()); }), 207);
}

TEST(RealConversion, Int16KeepsTheLow16Bits) {
    EXPECT_EQ(lowInt16(40000), -25536);
    EXPECT_EQ(lowInt16(65536), 0);
    EXPECT_EQ(lowInt16(-32769), 32767);
    EXPECT_EQ(lowInt16(-5), -5);
}

TEST(RealConversion, IntegerPart) {
    EXPECT_EQ(integerPart(Real(-7.9L)).ext(), -7.0L);
    EXPECT_EQ(integerPart(Real(7.9L)).ext(), 7.0L);
    EXPECT_EQ(integerPart(Real(-0.4L)).ext(), 0.0L);
    EXPECT_FALSE(std::signbit(integerPart(Real(-0.4L)).ext()));
    EXPECT_EQ(integerPart(Real(123456789012.9L)).ext(), 123456789012.0L);
}

TEST(RealLiteral, IsTheNearestRealOfTheDecimalText) {
    using namespace literals;
    EXPECT_EQ((0.1_r).ext(), 879609302221.0L * 0x1p-43L);
    EXPECT_EQ((300_r).ext(), 300.0L);
    // 1 + 2^-40 + 10^-44: a double would hold 1 + 2^-40, the tie, and round to 1.
    EXPECT_EQ((1.00000000000090949470177292823791503906250001_r).ext(), 1.0L + 0x1p-39L);
}

} // namespace
} // namespace kesu
