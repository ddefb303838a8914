/*
 * Checks the yearly nature calculations for harvest, water, pasture, grazing, herd and predators
 * against hand-worked figures. A test takes the small village, overwrites the few fields its
 * formula reads, runs one substep on that state in place and reads the results back from it. One
 * test goes through advanceNature instead, to show how rain, pasture water, vegetation and fodder
 * build on each other within a year. Random sources start at seed 0, so draws are repeatable and
 * the seed afterwards tells how many were made.
 */
#include "kesu/model/substeps.h"
#include "kesu/model/warnings.h"
#include "kesu/model/year.h"
#include "kesu/model/tests/small_village.h"

#include <gtest/gtest.h>

namespace kesu {

using namespace kesu::literals;
namespace {

using testing::realOf;
using testing::smallVillage;

TEST(Nature, FertilizerBands) {
    struct Case {
        double fertilizer, divisorBefore, divisor, harvest;
    };
    // The divisor column is state carried between years: 0 stands for none chosen yet. That
    // matters above 1000, where 1001 gives 3000 x (1 + 1001/130) x 10 = 261000 with a remembered
    // 130, but 150120 with the top band's 250.
    const Case cases[] = {
        {250, 0, 100, 105000},             // 3000 x (1 + 250/100) x 10 km2
        {300, 0, 110, 111818.18181812763}, // 300 is still in the band up to 300
        {301, 0, 120, 105250},             // 3000 x (1 + 301/120) x 10
        {1001, 130, 130, 261000},          // above 1000 the last divisor stays
        {1001, 0, 250, 150120},            // ... or the top band's before any
        {0, 130, 130, 30000},              // no fertilizer: factor 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        VillageState s = smallVillage();
        s.values.fieldArea = 10;
        // Full water, so that the harvest varies with the fertilizer factor alone.
        s.values.fieldWaterSupply = 1;
        s.values.fertilizer = realOf(c.fertilizer);
        s.fertilizerDivisor = realOf(c.divisorBefore);
        model::harvestFields(s);
        EXPECT_EQ(s.fertilizerDivisor.toDouble(), c.divisor) << c.fertilizer;
        EXPECT_EQ(s.values.harvest.toDouble(), c.harvest) << c.fertilizer;
        // Grain is stocked at a hundredth of the harvest. The quotient is rounded to Real here
        // too, because 111818.18 / 100 has no exact Real and a plain double would differ.
        EXPECT_EQ(s.values.grainStock.toDouble(), Real(ext(s.values.harvest) / 100).toDouble());
    }
}

// The band is chosen by the sum over ten years, not by this year's amount: 40 alone would fall in
// the lowest band with divisor 100. Entry 1 is the newest year and entry 10 the oldest.
TEST(Nature, FertilizerSumOfTenYears) {
    VillageState s = smallVillage();
    for (int i = 1; i <= 10; ++i)
        s.fertilizerHistory[i] = i * 30; // 30 .. 300
    s.values.fertilizer = 40;
    s.values.fieldArea = 2;
    s.prices[Price::Fertilizer] = 5;
    s.values.capital = 1000;
    model::harvestFields(s);
    // 40 joins, 300 drops out: 40 + 30 + ... + 270 = 1390, above 1000.
    EXPECT_EQ(s.fertilizerHistory[1].toDouble(), 40.0);
    EXPECT_EQ(s.fertilizerHistory[10].toDouble(), 270.0);
    EXPECT_EQ(s.fertilizerDivisor.toDouble(), 250.0);
    EXPECT_EQ(s.costs[Cost::Fertilizer].toDouble(), 400.0); // 2 km2 x 40 x 5
    EXPECT_EQ(s.values.capital.toDouble(), 600.0);
}

TEST(Nature, EmptiedGroundwaterIrrigatesNothing) {
    VillageState s = smallVillage();
    auto& v = s.values;
    v.groundwaterPercent = 10;
    v.landArea = 1;
    v.vegetationArea = realOf(0.5_x);
    v.fieldArea = realOf(0.2_x);
    v.wellCount = 4;
    v.fieldWellCount = 2;
    // Index 4 is the number of motor pumps running. It is set by hand because the energy step,
    // which normally fills it, is not run here.
    s.equipmentRunning[4] = 4;
    v.rainfall = 20;
    v.groundwaterLossRate = realOf(0.1_x);
    const Real pasture = model::balanceWater(s);
    // The pumps take more than the ground holds: nothing is left to irrigate.
    EXPECT_EQ(v.groundwaterPercent.toDouble(), 0.0);
    // The outflow follows from the level before pumping: 10 x 0.1 / 10 = 0.1. It therefore still
    // reaches the plants in a year that ends with the ground empty.
    EXPECT_EQ(v.groundwaterOutflow.toDouble(), 0.10000000000002274);
    EXPECT_EQ(pasture.toDouble(), 0.16000000000008185); // outflow + 0.3 x 20 / 100
    EXPECT_EQ(v.fieldWaterSupply.toDouble(), 0.16000000000008185);
    // One warning is held at a time, and a later one replaces an earlier one, so the order of the
    // checks decides what the player sees.
    EXPECT_EQ(s.shortageWarning, kWarningPastureWater); // W4 after W3
}

// Without wells both areas would get 0.25 outflow + 0.3 x 40 / 100 = 0.37. The two field wells add
// 0.36975 on 10 km2 and the two others 0.07395 on 50 km2: the same water, spread over five times
// the area.
TEST(Nature, WellsIrrigatePastureAndFields) {
    VillageState s = smallVillage();
    auto& v = s.values;
    v.groundwaterPercent = 50;
    v.vegetationArea = 50;
    v.fieldArea = 10;
    v.wellCount = 4;
    v.fieldWellCount = 2;
    s.equipmentRunning[4] = 2;
    v.rainfall = 40;
    v.groundwaterLossRate = realOf(0.05_x);
    const Real pasture = model::balanceWater(s);
    EXPECT_EQ(v.groundwaterPercent.toDouble(), 49.29999999998836);
    EXPECT_EQ(v.groundwaterOutflow.toDouble(), 0.25);
    EXPECT_EQ(pasture.toDouble(), 0.44394999999985885);
    EXPECT_EQ(v.pastureWaterSupply.toDouble(), 0.44394999999985885);
    EXPECT_EQ(v.fieldWaterSupply.toDouble(), 0.7397499999997308);
}

TEST(Nature, HalfWateredPastureShrinksToItsCeiling) {
    VillageState s = smallVillage();
    auto& v = s.values;
    v.vegetationArea = 100;
    v.vegetationAreaMax = 150;
    v.groundwaterPercent = 40;
    v.groundwaterLossRate = realOf(0.125_x); // outflow 5e7 m3 of 1e8: pasture 0.5
    v.rainfallBase = realOf(-20);           // -20 + 30 x 100 / 100 - 10 < 10: no rain
    v.fodderPerArea = 1000;
    // No animals, so grazing cannot change the vegetation and the ceiling alone explains the
    // result.
    v.herdSize = 0;
    RandomSource random;
    advanceNature(s, random);
    EXPECT_EQ(v.rainfall.toDouble(), 0.0);
    EXPECT_EQ(v.pastureWaterSupply.toDouble(), 0.5);
    // 100 + 0.5 x 0.1 x 100 = 105 is above 150 x 0.5.
    EXPECT_EQ(v.vegetationArea.toDouble(), 75.0);
    // Fodder is worked out after the vegetation has shrunk, hence 75 and not 100 km2.
    EXPECT_EQ(v.fodder.toDouble(), 1000 * 0.5 * 75); // no fields this year
}

TEST(Nature, Overgrazing) {
    struct Case {
        double fodder, herd, vegetation, herdAfter, vegetationAfter;
    };
    // An animal needs about 666.67 units of fodder, and 1 km2 of vegetation carries about 30
    // animals. In the first case 1 km2 is eaten bare for 30 of the 100 animals and half of those
    // survive: 15.
    const Case cases[] = {
        // Neither fodder nor vegetation feeds them: grazeable / 2 + fed.
        {0, 100, 1, 15.000000150001142, 0},
        // 49.9995 fed, the other 50.0005 graze 1.6667 km2 and half of them die.
        {33333, 100, 100, 74.99975025001913, 98.33331835002173},
        // Enough fodder: nothing happens.
        {66666.666, 100, 100, 100, 100},
    };
    for (const Case& c : cases) {
        VillageState s = smallVillage();
        s.values.fodder = realOf(c.fodder);
        s.values.herdSize = realOf(c.herd);
        s.values.vegetationArea = realOf(c.vegetation);
        model::overgraze(s);
        EXPECT_EQ(s.values.herdSize.toDouble(), c.herdAfter) << c.fodder;
        EXPECT_EQ(s.values.vegetationArea.toDouble(), c.vegetationAfter) << c.fodder;
    }
}

TEST(Nature, PredatorsOfAnEmptyHerd) {
    struct Case {
        double predators, after;
    };
    // They halve towards 0 and are restocked to 500 at 0.
    for (const Case& c : {Case{100, 50}, Case{0, 500}}) {
        SCOPED_TRACE(::testing::Message() << "predators " << c.predators);
        VillageState s = smallVillage();
        s.values.herdSize = 0;
        s.values.meatProduced = 44;
        s.values.predators = realOf(c.predators);
        RandomSource random;
        model::advanceHerd(s, random);
        EXPECT_EQ(s.values.predators.toDouble(), c.after);
        EXPECT_EQ(s.values.meatProduced.toDouble(), 44.0); // no slaughter
        // An unchanged seed shows that an empty herd takes no draw, so it shifts the random
        // numbers of all later steps.
        EXPECT_EQ(random.randomSeed, 0u);
    }
}

TEST(Nature, PredatorsAboveTheirCeilingAreReset) {
    VillageState s = smallVillage();
    s.values.herdSize = 1000;
    s.values.predators = 7000; // ceiling 60 x 100 km2
    s.values.predatorControlPercent = 10;
    s.prices[Price::PredatorControl] = 2;
    RandomSource random; // the first draw is 2^-31
    model::advanceHerd(s, random);
    // 6000 + 1000 x 2^-31 - 500, then 10 % control: - 0.1 x 0.7 x that.
    EXPECT_EQ(random.randomSeed, 1u);
    EXPECT_EQ(s.values.herdSize.toDouble(), 1000.0);
    // The predators are stored as a Real before the control is applied. Near 5500 a Real has steps
    // of 2^-27, so 1000 x 2^-31 is 62.5 steps and rounds to the even 62, which gives this literal.
    // Using the unrounded sum could miss the last digit.
    const Extended reset = 5500.000000461936_x;
    EXPECT_EQ(s.values.predators.toDouble(), Real(reset - 10.0_x / 100 * 0.7_x * reset).toDouble());
    EXPECT_EQ(s.costs[Cost::PredatorControl].toDouble(), 2000.0); // 100 km2 x 10 % x 2
}

// Slaughter goes by the inhabitants, 0.5 x 100 = 50 animals at 4 meat units, not by half the herd.
// Predators take 0.25 x 100 = 25, so the herd ends at 200 - 50 + 40 - 25 = 165.
TEST(Nature, SlaughterAndPredationOfAHerd) {
    VillageState s = smallVillage();
    auto& v = s.values;
    v.herdSize = 200;
    v.population = 100;
    v.slaughterRate = realOf(0.5_x);
    v.predators = 100;
    v.predatorKillRate = realOf(0.25_x);
    s.herdCareFactor = 1;
    RandomSource random;
    model::advanceHerd(s, random);
    // 50 slaughtered (200 meat), +40 grown, 25 killed.
    EXPECT_EQ(v.meatProduced.toDouble(), 200.0);
    EXPECT_EQ(v.meatStock.toDouble(), 200.0);
    EXPECT_EQ(v.herdSize.toDouble(), 165.0);
    EXPECT_EQ(v.predators.toDouble(), 100.0);
}

} // namespace
} // namespace kesu
