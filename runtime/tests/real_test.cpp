/*
 * Checks the 40-bit Real against exact results written as extended values, so no second rounding
 * in the test can hide an error. Inputs go through Real::store, a constructor or an operator, come
 * back through ext() and are compared exactly. Stops are caught by errorOf and compared by code:
 * 205 for a result too large, 200 for a nonzero value over zero, 207 for zero over zero or an
 * integer out of range. Later groups rest on the first: arithmetic and conversion cases assume
 * that storing a value already rounds correctly.
 */
#include "runtime/real.h"
#include "runtime/runerror.h"
#include "runtime/tests/error_of.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace kesu {

using namespace kesu::literals;
namespace {

// out is the extended value that the stored Real must read back as, bit for bit.
struct StoreCase {
    Extended in;
    Extended out;
};

// Between 1 and 2 the last kept bit is worth 2^-39, so adding 2^-40 makes an exact half. 1 + 3 *
// 2^-40 lies midway between 1 + 2^-39, whose significand is odd, and 1 + 2^-38, which is even and
// wins.
TEST(RealStore, RoundsToNearestTiesToEvenAtBit40) {
    const StoreCase cases[] = {
        {1.0_x, 1.0_x},
        {1.0_x + 0x1p-40_x, 1.0_x},                         // tie, 1 is even
        {1.0_x + 0x3p-40_x, 1.0_x + 0x1p-38_x},             // tie, 1 + 2^-39 is odd
        {1.0_x + 0x1p-40_x + 0x1p-63_x, 1.0_x + 0x1p-39_x}, // just above the tie
        {1.0_x + 0x1p-40_x - 0x1p-63_x, 1.0_x},             // just below it
        {-(1.0_x + 0x3p-40_x), -(1.0_x + 0x1p-38_x)},       // the sign plays no part
        {2.0_x - 0x1p-41_x, 2.0_x},                         // carry into the exponent
        {0.1_x, 879609302221.0_x * 0x1p-43_x},              // 1.6 * 2^39 = 879609302220.8
    };
    for (const auto& c : cases) {
        // hexfloat shows a failing input in binary digits; a decimal print could hide the one bit
        // that differs.
        EXPECT_EQ(Real::store(c.in).ext(), c.out) << std::hexfloat << c.in;
    }
}

TEST(RealStore, RangeEnds) {
    // Forty one-bits with the top one worth 2^126, that is (2^40 - 1) * 2^87; one unit here is
    // 2^87.
    const Extended largest = 0x1.fffffffffep126_x;
    EXPECT_EQ(Real::largest().ext(), largest);
    EXPECT_EQ(Real::smallest().ext(), 0x1p-128_x);
    EXPECT_EQ(Real::store(largest).ext(), largest);
    EXPECT_EQ(Real::store(largest + 0x1p85_x).ext(), largest); // a quarter unit above
    EXPECT_EQ(Real::store(0x1p-128_x).ext(), 0x1p-128_x);
    // Just below the smallest, the rounding reaches it.
    EXPECT_EQ(Real::store(0x1p-128_x - 0x1p-170_x).ext(), 0x1p-128_x);
    // Nothing lies between zero and 2^-128: half the smallest value becomes zero and is no error,
    // unlike a value too large.
    EXPECT_EQ(Real::store(0x1p-129_x).ext(), 0.0_x);
    EXPECT_EQ(Real::store(-0x1p-129_x).ext(), 0.0_x);
    // A negative value that vanishes must lose its sign as well. The equality above does not
    // settle that, so the sign is asked for separately.
    EXPECT_FALSE(Real::store(-0x1p-129_x).ext().negative());
    EXPECT_FALSE(Real::store(-0.0_x).ext().negative());
    EXPECT_EQ(Real::store(0x1p-16440_x).ext(), 0.0_x); // an extended denormal
}

TEST(RealStore, OverflowStopsWith205) {
    const Extended largest = 0x1.fffffffffep126_x;
    // Half a unit above the largest value. Rounding up gives 2^127, so the range has to be judged
    // after rounding, not before.
    EXPECT_EQ(errorOf([&] { Real::store(largest + 0x1p86_x); }), 205); // tie rounds up, odd
    EXPECT_EQ(errorOf([] { Real::store(0x1p127_x); }), 205);
    EXPECT_EQ(errorOf([] { Real::store(-0x1p200_x); }), 205);
    EXPECT_EQ(errorOf([] { Real::store(0x1p16000_x); }), 205);
}

} // namespace
namespace placetest {
// 1e300 fits an extended but lies far above 2^127, so the store stops and nothing is returned. The
// function has a name of its own because the message must report the caller of store.
Real storeHuge() {
    return Real::store(1e300_x);
}
} // namespace placetest
namespace {

// The expected text has kesu:: and the bare function name; the inner namespace placetest is left
// out.
TEST(RealStore, ErrorNamesTheCallingFunction) {
    try {
        placetest::storeHuge();
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(std::string(e.what()), "Runtime error 205 at kesu::storeHuge.");
        EXPECT_EQ(e.status(), 205);
    }
}

// The store works with extended arithmetic; nearestReal rounds the integer
// significand. Both must agree everywhere, ties and range ends included.
TEST(RealStore, AgreesWithTheIntegerRounding) {
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t m = random() | (1ULL << 63);
        // Storing keeps the top 40 of 64 bits and drops 24. Clearing those and setting bit 23
        // leaves exactly half a unit.
        if (i % 3 == 0) m = (m & ~0xffffffULL) | 0x800000; // a tie at bit 40
        if (i % 3 == 1) m |= 0xffffff0000000000ULL;        // carries into the exponent
        // Exponents run from -140 to 129, past both ends of the range of -128 to 126, so vanishing
        // and overflowing values are drawn too.
        const int e = static_cast<int>(random() % 270) - 140;
        const bool negative = random() & 1;
        const Extended x = ldexp(negative ? -Extended(m) : m, e - 63);
        // An empty result means the value is too large; the store must then stop with 205.
        const std::optional<Real> want = nearestReal(negative, m, e - 63);
        if (want) {
            const Real got = Real::store(x);
            ASSERT_EQ(got.ext(), want->ext()) << std::hexfloat << x;
            ASSERT_EQ((got.ext().negative()), (want->ext().negative())) << std::hexfloat << x;
        } else {
            ASSERT_EQ(errorOf([&] { Real::store(x); }), 205) << std::hexfloat << x;
        }
    }
}

// Above 2^40 neighbouring values are 2 apart, so each odd integer just above it is a tie. 2^40 + 3
// lies between +2, with an odd significand, and +4, with an even one.
TEST(Real, IntegersAreExactUpTo2To40) {
    EXPECT_EQ(Real(0).ext(), 0.0_x);
    EXPECT_EQ(Real(-32768).ext(), -32768.0_x);
    EXPECT_EQ(Real((1LL << 40) - 1).ext(), 1099511627775.0_x);
    EXPECT_EQ(Real((1LL << 40) + 1).ext(), 1099511627776.0_x); // tie to even
    EXPECT_EQ(Real((1LL << 40) + 3).ext(), 1099511627780.0_x); // tie, odd neighbour below
    EXPECT_EQ(Real(-((1LL << 40) + 3)).ext(), -1099511627780.0_x);
}

// The value is significand times 2^exponent, with the significand's top bit at 2^39 unless the
// value is zero, and the sign kept apart. For -6, 3 * 2^38 * 2^-37 = 6.
TEST(Real, SignificandAndExponent) {
    const Real r(1.0_x + 0x1p-39_x);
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
        const Real a(1), b(0x1p-40_x + 0x1p-70_x); // 1 + 2^-40 + 2^-70: above the tie
        EXPECT_EQ((a + b).ext(), 1.0_x + 0x1p-39_x);
        EXPECT_EQ(Real::store(ext(a) + b).ext(), 1.0_x); // extended lands on the tie
    }
    {
        // (1 + 2^-26)(1 + 2^-14 + 2^-38) = G + 2^-40 + 2^-64, G even at bit 40.
        const Real a(1.0_x + 0x1p-26_x), b(1.0_x + 0x1p-14_x + 0x1p-38_x);
        const Extended g = 1.0_x + 0x1p-14_x + 0x1p-26_x + 0x1p-38_x;
        EXPECT_EQ((a * b).ext(), g + 0x1p-39_x);
        // The last extended bit here is 2^-63, so 2^-64 is a tie there and is dropped. What
        // remains is a tie at bit 40, which falls back to g.
        EXPECT_EQ(Real::store(ext(a) * b).ext(), g);
    }
    {
        // (1 + 2^-30) / (2 - 2^-39) = 1/2 + 2^-31 + 2^-41 + (less than 2^-65).
        const Real a(1.0_x + 0x1p-30_x), b(2.0_x - 0x1p-39_x);
        // Below 1 a unit is 2^-40, so 2^-41 is the half and the small remainder lifts it. The
        // extended quotient loses that remainder and goes to the even neighbour.
        EXPECT_EQ((a / b).ext(), 0.5_x + 0x1p-31_x + 0x1p-40_x);
        EXPECT_EQ(Real::store(ext(a) / b).ext(), 0.5_x + 0x1p-31_x);
    }
}

struct OpCase {
    Extended a;
    char op;
    Extended b;
    Extended result;
};

TEST(RealArithmetic, Table) {
    const OpCase cases[] = {
        {1, '+', 2, 3},
        {1.0_x + 0x1p-39_x, '+', 0x1p-40_x, 1.0_x + 0x1p-38_x},  // tie, odd: up
        {1, '+', 0x1p-40_x, 1},                                  // tie, even: stays
        {1.0_x + 0x1p-39_x, '+', 0x1p-100_x, 1.0_x + 0x1p-39_x}, // far below
        {1, '-', 0x1p-100_x, 1},                                 // far below, other side
        {1, '-', 0x1p-41_x, 1},                                  // tie below 1: 1 is even
        {1, '-', 0x3p-42_x, 1.0_x - 0x1p-40_x},                  // above that tie
        {1.0_x + 0x1p-39_x, '-', 1, 0x1p-39_x},                  // cancellation is exact
        {5, '-', 5, 0},
        {-2, '+', 0.5_x, -1.5_x},
        {3, '*', -7, -21},
        {0, '*', -7, 0},
        {1, '/', 3, 733007751851.0_x * 0x1p-41_x}, // 2^41 / 3 = 733007751850.67
        {2, '/', 3, 733007751851.0_x * 0x1p-40_x},
        {-10, '/', 4, -2.5_x},
        {0x1p-128_x, '*', 0.5_x, 0}, // below the range
        {0x1p-128_x, '/', 2, 0},
        {0x1p-127_x, '/', 2, 0x1p-128_x},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        // Operands must fit 40 bits exactly, or a rounding here would be mistaken for one in the
        // operation.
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
        // Zero results such as 0 * -7 must carry no minus sign.
        EXPECT_FALSE((r.ext().negative()) && r.ext() == 0);
    }
}

// 10 + 5 - 1 = 14, times 3 is 42, over 7 is 6: every step is exact, so a wrong end value points to
// an operator.
TEST(RealArithmetic, CompoundAssignmentAndNegation) {
    Real r(10);
    r += Real(5);
    r -= Real(1);
    r *= Real(3);
    r /= Real(7);
    EXPECT_EQ(r.ext(), 6.0_x);
    EXPECT_EQ((-r).ext(), -6.0_x);
    EXPECT_FALSE((-Real(0)).ext().negative());
}

TEST(RealArithmetic, OverflowAndDivisionErrors) {
    EXPECT_EQ(errorOf([] { Real::largest() + Real::largest(); }), 205);
    EXPECT_EQ(errorOf([] { Real::largest() * Real(2); }), 205);
    EXPECT_EQ(errorOf([] { Real::largest() / Real(0.5_x); }), 205);
    EXPECT_EQ(errorOf([] { Real(1) / Real(0); }), 200);
    EXPECT_EQ(errorOf([] { Real(-5) / Real(0); }), 200);
    EXPECT_EQ(errorOf([] { Real(0) / Real(0); }), 207);
    EXPECT_EQ(errorOf([] { divide(1.0_x, 0.0_x); }), 200);
    EXPECT_EQ(errorOf([] { divide(0.0_x, 0.0_x); }), 207);
    EXPECT_EQ(divide(1.0_x, 4.0_x), 0.25_x);
}

struct RoundCase {
    Extended in;
    std::int32_t even;
    std::int32_t away;
    std::int32_t cut;
};

// 2.5 - 2^-60 needs more bits than a double has; passing through one would make it 2.5 and round
// it away to 3.
TEST(RealConversion, RoundingDirections) {
    const RoundCase cases[] = {
        {2.5_x, 2, 3, 2},      {3.5_x, 4, 4, 3},
        {-2.5_x, -2, -3, -2},  {-3.5_x, -4, -4, -3},
        {0.5_x, 0, 1, 0},      {-0.5_x, 0, -1, 0},
        {1.444_x, 1, 1, 1},    {2.5_x - 0x1p-60_x, 2, 2, 2},
        {-7.9_x, -8, -8, -7},  {80.0_x / 32, 2, 3, 2},
        {13.0_x / 9, 1, 1, 1}, {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.in), c.even) << c.in;
        EXPECT_EQ(roundHalfAway(c.in), c.away) << c.in;
        EXPECT_EQ(truncToInt(c.in), c.cut) << c.in;
    }
}

// The limit applies to the rounded result, not the input: 2147483647.9 is cut to a value that
// fits, while 2147483647.5 rounds to 2^31 and stops.
TEST(RealConversion, OutsideLongIntIs207) {
    EXPECT_EQ(errorOf([] { roundHalfEven(2147483647.5_x); }), 207); // the even neighbour is 2^31
    EXPECT_EQ(roundHalfEven(2147483646.5_x), 2147483646);
    EXPECT_EQ(errorOf([] { roundHalfAway(2147483647.5_x); }), 207);
    EXPECT_EQ(errorOf([] { truncToInt(-2147483649.0_x); }), 207);
    EXPECT_EQ(truncToInt(2147483647.9_x), 2147483647);
    EXPECT_EQ(roundHalfEven(-2147483648.5_x), -2147483647 - 1); // even, inside
    EXPECT_EQ(errorOf([] { roundHalfAway(-2147483648.5_x); }), 207);
}

// The low bits are read as a signed number, so values wrap by 65536 instead of stopping: 40000 -
// 65536 = -25536.
TEST(RealConversion, Int16KeepsTheLow16Bits) {
    EXPECT_EQ(lowInt16(40000), -25536);
    EXPECT_EQ(lowInt16(65536), 0);
    EXPECT_EQ(lowInt16(-32769), 32767);
    EXPECT_EQ(lowInt16(-5), -5);
}

// Cuts toward zero and stays a Real, so it also works beyond the 32-bit integers, as the last case
// shows.
TEST(RealConversion, IntegerPart) {
    EXPECT_EQ(integerPart(Real(-7.9_x)).ext(), -7.0_x);
    EXPECT_EQ(integerPart(Real(7.9_x)).ext(), 7.0_x);
    EXPECT_EQ(integerPart(Real(-0.4_x)).ext(), 0.0_x);
    EXPECT_FALSE(integerPart(Real(-0.4_x)).ext().negative());
    EXPECT_EQ(integerPart(Real(123456789012.9_x)).ext(), 123456789012.0_x);
}

// Even an extended would lose the 10^-44 in the last case, so the literal has to be rounded from
// its digits.
TEST(RealLiteral, IsTheNearestRealOfTheDecimalText) {
    using namespace literals;
    EXPECT_EQ((0.1_r).ext(), 879609302221.0_x * 0x1p-43_x);
    EXPECT_EQ((300_r).ext(), 300.0_x);
    // 1 + 2^-40 + 10^-44: a double would hold 1 + 2^-40, the tie, and round to 1.
    EXPECT_EQ((1.00000000000090949470177292823791503906250001_r).ext(), 1.0_x + 0x1p-39_x);
}

} // namespace
} // namespace kesu
