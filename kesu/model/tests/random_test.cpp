/*
 * Pins down the random generator and the climate built on it to exact values. The whole generator
 * state is one 32-bit seed, advanced by seed x 134775813 + 1 modulo 2^32, so a test sets the seed
 * and can predict the draws that follow. Rainfall combines such a draw with a sine wave over the
 * years, and the histories reseed from a clock passed in by the caller.
 */
#include "kesu/model/climate.h"
#include "kesu/model/random.h"

#include <gtest/gtest.h>

namespace kesu {
namespace {

TEST(RandomTest, FirstDrawsFromZero) {
    RandomSource random;
    // The seed advances first and the result comes from the new one: its high 16 bits modulo the
    // range. Seed 1 has a high half of 0.
    EXPECT_EQ(randomInt(random, 31), 0);
    EXPECT_EQ(random.randomSeed, 1u);
    EXPECT_EQ(random.randomSeed * 134775813u + 1u, 134775814u);

    RandomSource fresh;
    EXPECT_EQ(randomReal(fresh).toDouble(), 4.656612873077393e-10);
    EXPECT_EQ(randomReal(fresh).toDouble(), 134775814.0 / 2147483648.0);
}

// The result lies between 0 and 1 with both ends possible, so callers must not count on a value
// below 1.
TEST(RandomTest, RealIsOneOnlyAtTwoToThe31) {
    // 2796574515 x 134775813 + 1 = 2^31 modulo 2^32.
    RandomSource random{2796574515u};
    EXPECT_EQ(randomReal(random).toDouble(), 1.0);
    EXPECT_EQ(random.randomSeed, 2147483648u);
    // A seed with the top bit set counts by its magnitude as int32: -1 gives 2^-31.
    RandomSource negative{1298181734u};
    EXPECT_EQ(randomReal(negative).toDouble(), 4.656612873077393e-10);
    EXPECT_EQ(negative.randomSeed, 0xFFFFFFFFu);
}

// A range of 0 must not reach the modulo, yet it costs a draw like any other range, which keeps
// later draws in step.
TEST(RandomTest, IntOfZeroStillAdvances) {
    RandomSource random;
    EXPECT_EQ(randomInt(random, 0), 0);
    EXPECT_EQ(random.randomSeed, 1u);
}

TEST(RandomTest, SeedFromClock) {
    struct Case {
        TimeOfDay time;
        std::uint32_t seed;
    };
    // The high half holds seconds x 256 + hundredths, the low half hours x 256 + minutes. Midnight
    // therefore gives seed 0.
    for (const Case& c : {Case{{12, 34, 56, 78}, 944639010u}, Case{{0, 0, 0, 0}, 0u},
                          Case{{23, 59, 59, 99}, ((59u * 256 + 99) << 16) + 23u * 256 + 59}}) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed);
        RandomSource random{12345u};
        seedFromClock(random, c.time);
        EXPECT_EQ(random.randomSeed, c.seed);
    }
}

VillageState climate(double base, double vegetation, double land) {
    VillageState s;
    s.values.rainfallBase = Real(Extended(base));
    s.values.vegetationArea = Real(Extended(vegetation));
    s.values.landArea = Real(Extended(land));
    return s;
}

TEST(ClimateTest, RainfallInYearZeroHasNoWave) {
    struct Case {
        double base, vegetation, land, rain;
    };
    // Before the wave, rain is base + 30 x vegetation / land - 10: 40 + 15 - 10 = 45. Exactly 10
    // still counts as rain, while 9.5 becomes 0.
    for (const Case& c : {Case{40, 50, 100, 45}, Case{15, 0, 100, 0}, Case{20, 0, 100, 10},
                          Case{19.5, 0, 100, 0}}) {
        SCOPED_TRACE(::testing::Message() << "base " << c.base << ", vegetation " << c.vegetation);
        VillageState s = climate(c.base, c.vegetation, c.land);
        RandomSource random{777u};
        EXPECT_EQ(drawRainfall(s, random, 0).toDouble(), c.rain) << c.base;
        // The draw is made even though sin(0) cancels it.
        EXPECT_EQ(random.randomSeed, 777u * 134775813u + 1u);
    }
}

TEST(ClimateTest, RainfallWithWave) {
    // wave = sin(360 / 17) = 0.72750470226... stored as 399949939699 / 2^39;
    // the seed 134775814 advances to 3698175007, whose draw is 9:
    // rain = wave x 9 + 45 = 51.547542320331...
    VillageState s = climate(40, 50, 100);
    // 3698175007 has the high half 56429, and 56429 modulo 31 is 9. The sine takes 360 / 17 as
    // radians.
    RandomSource random{134775814u};
    EXPECT_EQ(drawRainfall(s, random, 1).toDouble(), 51.54754232033156);
    // Year 2 from the seed 3369583787 draws 26 with the wave sin(720 / 17) =
    // -0.99828587380: 45 - 25.96 cm, but on bare land 5 - 25.96 is no rain at all.
    VillageState wet = climate(40, 50, 100);
    RandomSource random2{3369583787u};
    EXPECT_EQ(drawRainfall(wet, random2, 2).toDouble(), 19.04456728117657);
    VillageState dry = climate(15, 0, 100);
    RandomSource again{3369583787u};
    EXPECT_EQ(drawRainfall(dry, again, 2).toDouble(), 0.0);
}

TEST(ClimateTest, HistoriesSeedTwiceFromTheClock) {
    VillageState s = climate(40, 50, 100);
    RandomSource random;
    int readings = 0;
    // The clock is a callback so that the test can fix the time and count the readings.
    initClimateHistories(s, random, [&] {
        ++readings;
        return TimeOfDay{12, 34, 56, 78};
    });
    EXPECT_EQ(readings, 2);
    // The same time twice: the temperatures start from the rainfall's seed.
    const int expected[15] = {28, 30, 27, 32, 28, 32, 27, 30, 30, 30, 32, 31, 30, 31, 31};
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(s.temperatureHistory[k].toDouble(), expected[k - 1]) << "year " << k;
    // Year 1 draws 17: 0.72750470226 x 17 + 45; year 2 draws 26.
    EXPECT_EQ(s.rainfallHistory[1].toDouble(), 57.36757993843639);
    // Entry k uses the wave of year k, so this equals the year 2 rain above, which also draws 26.
    EXPECT_EQ(s.rainfallHistory[2].toDouble(), 19.04456728117657);
}

} // namespace
} // namespace kesu
