// The cost limits: n x price <= capital in 6-byte arithmetic.
#include "kesu/planning/limits.h"

#include <gtest/gtest.h>

namespace kesu {

using namespace kesu::literals;
namespace {

struct LimitCase {
    std::int16_t n;
    Extended unitPrice;
    Extended capital;
    bool within;
    bool half; // n x price / 2
};

TEST(CostLimits, CompareTheRoundedProductWithTheCapital) {
    const Extended largest = Real::largest().ext();
    const LimitCase cases[] = {
        {3, 100, 300, true, false}, // equal to the capital
        {3, 100, 299.5_x, false, false},
        {0, 100, 0, true, false},
        {0, 100, -1, false, false}, // a capital below zero refuses even 0
        {1, 100, -1, false, false},
        {-5, 100, -500, true, false}, // a negative count passes when covered
        {-5, 100, -501, false, false},
        // 3 x (1 + 3 x 2^-39) = 3 + 4.5 units of 2^-38: a tie that goes down to
        // 3 + 4 units. The exact product lies above this capital; the rounded one
        // equals it.
        {3, 1.0_x + 3 * 0x1p-39_x, 3.0_x + 4 * 0x1p-38_x, true, false},
        {3, 1.0_x + 3 * 0x1p-39_x, 3.0_x + 3 * 0x1p-38_x, false, false},
        // Beyond the 6-byte range the sign decides, and nothing stops.
        {32767, largest, largest, false, false},
        {-32767, largest, -largest, true, false},
        {3, 100, 150, true, true},
        {3, 100, 149.5_x, false, true},
        {3, 101, 151.5_x, true, true},
        {-4, 100, -200, true, true},
        {2, largest, largest, false, true}, // the product itself is too large
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << " x " << c.unitPrice << (c.half ? " / 2" : "")
                                          << " <= " << c.capital);
        const Real price = Real::store(c.unitPrice);
        const Real capital = Real::store(c.capital);
        ASSERT_EQ(price.ext(), c.unitPrice);
        ASSERT_EQ(capital.ext(), c.capital);
        const bool within =
            c.half ? HalfCostWithin(c.n, price, capital) : CostWithin(c.n, price, capital);
        EXPECT_EQ(within, c.within);
    }
}

} // namespace
} // namespace kesu
