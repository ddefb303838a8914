#include "kesu/model/extended.h"
#include "runtime/runerror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace kesu {

using namespace kesu::literals;
namespace {

Extended fromBits(std::uint64_t significand, int exponent, bool negative) {
    return Extended::fromParts(negative, significand, exponent - 63);
}

// The store against the 6-byte rounding of the exact value (the one the
// 6-byte operations use): the same nearest real, ties to even.
TEST(ExtendedTest, StoreRoundsLikeTheRuntime) {
    std::mt19937_64 gen(20261222);
    // Low 24 bits at and around the halfway point 0x800000, exact ties with
    // both parities, carries into the next binade, and random ones.
    const std::uint64_t lows[] = {0x800000, 0x800001, 0x7fffff, 0x800400, 0x800800, 0x7ff800,
                                  0x7ffc00, 0x800c00, 0x000000, 0xffffff, 0x000400, 0xfffc00};
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t m = gen() | (std::uint64_t{1} << 63);
        const std::uint64_t pick = gen();
        if (pick % 4 != 0) m = (m & ~std::uint64_t{0xffffff}) | lows[pick % std::size(lows)];
        if (pick % 16 == 1) m |= 0x7fffffffff000000ULL;
        const int exponent = static_cast<int>(gen() % 240) - 120;
        const bool negative = gen() & 1;
        const Extended x = fromBits(m, exponent, negative);
        const Real stored = model::st(x);
        const std::optional<Real> nearest = nearestReal(negative, m, exponent - 63);
        ASSERT_TRUE(nearest) << x;
        ASSERT_EQ(stored.toDouble(), nearest->toDouble()) << x;
    }
}

TEST(ExtendedTest, StoreAtTheEdgesOfTheRange) {
    const Extended edges[] = {0.0_x,
                              -0.0_x,
                              ldexp(1.0_x, -128),
                              ldexp(1.0_x, -129),
                              ldexp(0.99999999999999_x, -128),
                              ldexp(1.0_x, -130),
                              ldexp(1.99999999999_x, 126),
                              ldexp(1.0_x, -2000),
                              -ldexp(1.0_x, -128)};
    for (Extended x : edges) {
        const Real stored = model::st(x);
        const std::optional<Real> nearest =
            nearestReal(x.negative(), x.significand(), x.exponent());
        ASSERT_TRUE(nearest) << x;
        EXPECT_EQ(stored.toDouble(), nearest->toDouble()) << x;
    }
    for (Extended x : {ldexp(1.0_x, 127), ldexp(1.9999999999999999_x, 126), -ldexp(1.0_x, 3000)}) {
        SCOPED_TRACE(::testing::Message() << x);
        try {
            model::st(x);
            ADD_FAILURE() << "no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code(), kErrorOverflow);
        }
    }
}

TEST(ExtendedTest, RoundHalvesToEven) {
    struct Case {
        Extended x;
        std::int32_t rounded;
    };
    for (const Case& c :
         {Case{2.5_x, 2}, Case{3.5_x, 4}, Case{-2.5_x, -2}, Case{-0.5_x, 0}, Case{1.4999999_x, 1},
          Case{2147483647.4_x, 2147483647}, Case{-2147483648.0_x, -2147483648}})
        EXPECT_EQ(model::roundEven(c.x), c.rounded) << c.x.toDouble();
    try {
        model::roundEven(2147483648.0_x);
        ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code(), kErrorInvalidOperation);
    }
}

TEST(ExtendedTest, CheckedDivision) {
    EXPECT_EQ(model::dv(1, 4), 0.25_x);
    struct Case {
        Extended a;
        int code;
    };
    for (const Case& c : {Case{1, kErrorDivisionByZero}, Case{0, kErrorInvalidOperation}}) {
        SCOPED_TRACE(::testing::Message() << c.a << " / 0");
        try {
            model::dv(c.a, 0);
            ADD_FAILURE() << "no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code(), c.code);
        }
    }
}

// The climate wave's sine for every year a game can reach (the year counter is
// an int16, so these are all its arguments), stored as the model stores it,
// against the C library's extended sine that the model used on x86-64.
#if defined(__x86_64__)
// An 80-bit value as the sum of its high 53 and low 11 bits, both exact.
Extended widen(long double v) {
    const auto high = static_cast<double>(v);
    return Extended(high) + Extended(static_cast<double>(v - high));
}

TEST(ExtendedTest, WaveSineOfEveryYearIsTheOldOne) {
    for (int k = -32768; k <= 32767; ++k) {
        const Extended x = model::dv(360 * k, 17);
        const Extended old = widen(std::sin(static_cast<long double>(360 * k) / 17));
        const Extended ours = sine(x);
        ASSERT_EQ(model::st(ours).toDouble(), model::st(old).toDouble()) << "year " << k;
        // The C library's extended sine is off by one unit in the last place
        // now and then (ours is the nearest value); never by more.
        const Extended apart = ours - old;
        ASSERT_LE(apart.negative() ? -apart : apart, ldexp(Extended(1), ours.exponent()))
            << "year " << k;
    }
}
#endif

} // namespace
} // namespace kesu
