/*
 * Checks the arithmetic under the charts without a screen: rounding to pixels, shares of a whole,
 * the number of years shown and the pie's vertical radius. The cases centre on the limits, where a
 * chart must still get a usable number or a clear absence of one.
 */
#include "kesu/reports/chart_cells.h"
#include "kesu/reports/chart_math.h"
#include "platform/graphics.h"

#include <gtest/gtest.h>

namespace kesu {
namespace {

using namespace kesu::literals;

TEST(ScaledRound, HalvesGoAwayFromZeroAndTheProductIsSixByte) {
    struct Case {
        Real value, scale;
        int expected;
    } cases[] = {
        {Real(5), 0.5_r, 3},       // 2.5
        {Real(-5), 0.5_r, -3},     // -2.5
        {Real(7), 0.5_r, 4},       // 3.5
        {Real(3100), 0.016_r, 50}, // 49.6
        {Real(31), 0.016_r, 0},    // 0.496
        {Real(40), Real(94) / Real(80), 47},
        {Real(750), Real(94) / Real(1500), 47},
        {Real(3000), Real(94) / Real(6000), 47},
        {1e30_r, 1.6_r, kChartLimit}, // far beyond the window, no stop
        {-1e30_r, 1.6_r, -kChartLimit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledRound(c.value, c.scale), c.expected) << c.value << " x " << c.scale;
}

TEST(ChartRatio, NothingForAZeroWholeOrAnUnscalableQuotient) {
    EXPECT_EQ(ChartRatio(Real(1), Real(4)), std::optional<Real>(0.25_r));
    // A part of 0 is still a share, unlike a whole of 0, so the result holds a value.
    EXPECT_EQ(ChartRatio(Real(0), Real(4)), std::optional<Real>(Real(0)));
    EXPECT_FALSE(ChartRatio(Real(1), Real(0)));
    EXPECT_FALSE(ChartRatio(Real(0), Real(0)));
    // The quotient would be 1e40, above the largest six-byte real of about 1.7e38.
    EXPECT_FALSE(ChartRatio(1e35_r, 1e-5_r));
}

TEST(ShownYears, TheYearsPlayedUpToFifteen) {
    // Year 16 stays at 15, and a negative year gives 0, so loops from 1 to the result do nothing.
    const int cases[][2] = {{0, 0}, {1, 1}, {14, 14}, {15, 15}, {16, 15}, {200, 15}, {-3, 0}};
    for (auto [year, shown] : cases)
        EXPECT_EQ(ShownYears(year), shown) << year;
}

TEST(ChartCells, ThePieAreaFollowsTheScreensAspect) {
    EXPECT_EQ(charts::kPieVerticalRadius, platform::Graphics::verticalRadius(charts::kPieRadius));
}

} // namespace
} // namespace kesu
