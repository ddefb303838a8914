/*
 * Checks the conversions from long double on which the model's arithmetic rests: storing into the
 * 6-byte Real, rounding to a 32-bit integer, and dividing. The quick store model::st is held
 * against Real::store, which serves as the reference, over random values and at the ends of the
 * range. Results that cannot be represented must raise a RunError with the right code instead of
 * passing on an infinity, a NaN or a wrapped integer.
 */
#include "kesu/model/extended.h"
#include "runtime/runerror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace kesu {
namespace {

// With the top bit of the significand set, the result lies between 2^exponent and 2^(exponent +
// 1); subtracting 63 puts the binary point right behind that bit.
long double fromBits(std::uint64_t significand, int exponent, bool negative) {
    long double x = std::ldexp(static_cast<long double>(significand), exponent - 63);
    return negative ? -x : x;
}

TEST(Extended, StoreRoundsLikeTheRuntime) {
    // The fixed seed makes a mismatch repeatable.
    std::mt19937_64 gen(20261222);
    // Low 24 bits near the halfway point 0x800000 are where two roundings can
    // differ; also exact ties with both parities, and random ones.
    const std::uint64_t lows[] = {0x800000, 0x800001, 0x7fffff, 0x800400, 0x800800, 0x7ff800,
                                  0x7ffc00, 0x800c00, 0x000000, 0xffffff, 0x000400, 0xfffc00};
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t m = gen() | (std::uint64_t{1} << 63);
        const std::uint64_t pick = gen();
        if (pick % 4 != 0) m = (m & ~std::uint64_t{0xffffff}) | lows[pick % std::size(lows)];
        // Exponents from -120 to 119 stay inside the range of Real, so only rounding is compared
        // here; the limits have their own test.
        const int exponent = static_cast<int>(gen() % 240) - 120;
        const long double x = fromBits(m, exponent, gen() & 1);
        const Real fast = model::st(x);
        const Real slow = Real::store(x);
        ASSERT_EQ(fast.toDouble(), slow.toDouble()) << std::hexfloat << x;
    }
}

TEST(Extended, StoreAtTheEdgesOfTheRange) {
    const long double edges[] = {0.0L,
                                 -0.0L,
                                 std::ldexp(1.0L, -128),
                                 std::ldexp(1.0L, -129),
                                 std::ldexp(0.99999999999999L, -128),
                                 std::ldexp(1.0L, -130),
                                 std::ldexp(1.99999999999L, 126),
                                 std::ldexp(1.0L, -2000),
                                 -std::ldexp(1.0L, -128)};
    // Compared as doubles, 0 and -0 are equal, so this does not tell the sign of a zero.
    for (long double x : edges)
        EXPECT_EQ(model::st(x).toDouble(), Real::store(x).toDouble());
    // 2^127 is the first magnitude that does not fit. 1.9999999999999999 x 2^126 lies below it,
    // but rounding to the 40-bit significand carries it up to 2^127, so the range must be checked
    // after rounding.
    for (long double x : {std::ldexp(1.0L, 127), std::ldexp(1.9999999999999999L, 126),
                          -std::ldexp(1.0L, 3000), std::numeric_limits<long double>::infinity()}) {
        try {
            model::st(x);
            ADD_FAILURE() << "no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code(), kErrorOverflow);
        }
    }
    try {
        model::st(std::numeric_limits<long double>::quiet_NaN());
        ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code(), kErrorInvalidOperation);
    }
}

TEST(Extended, RoundHalvesToEven) {
    struct Case {
        long double x;
        std::int32_t rounded;
    };
    // The limits apply to the rounded value: 2147483647.4 is above the largest int32 but rounds
    // down into it.
    for (const Case& c :
         {Case{2.5L, 2}, Case{3.5L, 4}, Case{-2.5L, -2}, Case{-0.5L, 0}, Case{1.4999999L, 1},
          Case{2147483647.4L, 2147483647}, Case{-2147483648.0L, -2147483648}})
        EXPECT_EQ(model::roundEven(c.x), c.rounded) << static_cast<double>(c.x);
    try {
        model::roundEven(2147483648.0L);
        ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code(), kErrorInvalidOperation);
    }
}

TEST(Extended, CheckedDivision) {
    EXPECT_EQ(model::dv(1, 4), 0.25L);
    struct Case {
        long double a;
        int code;
    };
    // A nonzero number over zero and zero over zero are different errors, so the dividend has to
    // be looked at too.
    for (const Case& c : {Case{1, kErrorDivisionByZero}, Case{0, kErrorInvalidOperation}}) {
        try {
            model::dv(c.a, 0);
            ADD_FAILURE() << "no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code(), c.code);
        }
    }
}

} // namespace
} // namespace kesu
