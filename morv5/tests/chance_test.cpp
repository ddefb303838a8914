/*
 * Checks the chance step, seed * 134775813 + 1 modulo 2^32, and its result, the new seed without
 * its lowest bit divided by 2^31.
 */
#include "morv5/chance.h"

#include <gtest/gtest.h>

namespace morv5 {
namespace {

TEST(RandomUnit, FirstNumbersAfterStartAreExactQuotients) {
    ChanceState chance;
    // seed 2^32-1: (2^32-1) * 134775813 + 1 = 4160191484 mod 2^32, >> 1 = 2080095742.
    const double first = RandomUnit(chance);
    EXPECT_EQ(chance.seed, 4160191484u);
    EXPECT_EQ(first, 2080095742.0 / 2147483648.0);
    EXPECT_NEAR(first, 0.968620060943, 1e-12);
    EXPECT_NEAR(RandomUnit(chance), 0.201711411587, 1e-12);
    EXPECT_NEAR(RandomUnit(chance), 0.519515969324, 1e-12);
}

TEST(RandomUnit, KeepsAllThirtyOneBits) {
    ChanceState chance;
    chance.seed = 0xFFFFFFFEu; // next seed 0xFFFFFFFE * 134775813 + 1 = 4025415671 mod 2^32
    const double r = RandomUnit(chance);
    EXPECT_EQ(r, 2012707835.0 / 2147483648.0);
    // 2012707835 is odd and needs 31 bits; a float keeps 24, so a detour through float would
    // change the value.
    EXPECT_NE(r, static_cast<double>(static_cast<float>(r)));
}

} // namespace
} // namespace morv5
