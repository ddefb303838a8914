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

TEST(People, AgeingRoundsHalvesToEven) {
    struct Case {
        std::int16_t before[4];
        double youthEmigration;
        std::int16_t after[4];
    };
    const Case cases[] = {
        {{18, 0, 0, 0}, 0, {16, 2, 0, 0}},   // 18 / 9 = 2 move up
        {{13, 0, 0, 0}, 0, {12, 1, 0, 0}},   // Round(1.444) = 1
        {{0, 0, 80, 0}, 0, {0, 0, 78, 2}},   // Round(2.5) = 2
        {{0, 0, 112, 0}, 0, {0, 0, 108, 4}}, // Round(3.5) = 4
        // One youth leaves class 2; class 3 gains 1 - 2 and is floored at 0.
        {{0, 9, 0, 0}, 1, {0, 8, 0, 0}},
        // A negative emigration counts as none: the youth grows up.
        {{0, 9, 0, 0}, -1, {0, 8, 1, 0}},
    };
    for (const Case& c : cases) {
        VillageState s = smallVillage();
        for (int k = 1; k <= 4; ++k)
            s.ageClass[k] = c.before[k - 1];
        s.values.youthEmigration = realOf(c.youthEmigration);
        model::ageVillagers(s);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(s.ageClass[k], c.after[k - 1]) << c.before[0];
    }
}

TEST(People, HealthCareLowersDeaths) {
    struct Case {
        double healthCare;
        std::int16_t deaths, populationTotal, youths, adults;
    };
    // From seed 0 the draws are small: each class loses about 0.7 of its expected
    // deaths, 1.428 % of its members with full health care, 4.428 % without.
    for (const Case& c : {Case{100, 0, 52, 18, 31}, Case{0, 2, 50, 17, 30}}) {
        SCOPED_TRACE(::testing::Message() << "health care " << c.healthCare);
        VillageState s = smallVillage();
        s.values.healthCarePercent = realOf(c.healthCare);
        s.values.birthRateBase = realOf(0.2_x);
        s.values.grainStock = 1000;
        s.herdCareFactor = 1;
        RandomSource random;
        advancePeople(s, random);
        EXPECT_EQ(s.births, 2);
        EXPECT_EQ(s.deaths, c.deaths);
        EXPECT_EQ(s.populationTotal, c.populationTotal);
        EXPECT_EQ(s.ageClass[1], 2);
        EXPECT_EQ(s.ageClass[2], c.youths);
        EXPECT_EQ(s.ageClass[3], c.adults);
        EXPECT_EQ(s.ageClass[4], 1);
        EXPECT_EQ(s.values.population.toDouble(), c.populationTotal);
        // One draw for the births, four for the deaths, one for the prices.
        EXPECT_EQ(random.randomSeed, 2884733762u);
    }
}

VillageState eaters(std::int16_t perClass, double herd, double meatShare) {
    VillageState s = smallVillage();
    for (int k = 1; k <= 4; ++k)
        s.ageClass[k] = perClass;
    s.populationTotal = static_cast<std::int16_t>(4 * perClass);
    s.values.herdSize = realOf(herd);
    s.values.meatShare = realOf(meatShare);
    s.values.meatShareTarget = realOf(meatShare);
    s.herdCareFactor = 1;
    return s;
}

TEST(People, TendedHerdFeedsThePeople) {
    // 500 animals feed 10 inhabitants who eat only meat: no meat is taken.
    VillageState s = eaters(0, 500, 1);
    s.ageClass[3] = 10;
    s.populationTotal = 10;
    s.values.meatStock = 7;
    EXPECT_EQ(model::feedPeople(s).toDouble(), 0.0);
    EXPECT_EQ(s.values.meatStock.toDouble(), 7.0);
    EXPECT_EQ(s.shortageWarning, "");

    // 1000 animals: a surplus of 20 - 5 = 15 covers the grain need of 5.
    VillageState t = eaters(0, 1000, 0.5);
    t.ageClass[3] = 10;
    t.populationTotal = 10;
    t.values.meatStock = 3;
    EXPECT_LE(model::feedPeople(t).toDouble(), 0.0);
    EXPECT_EQ(t.values.meatStock.toDouble(), 3.0);
    EXPECT_EQ(t.starved, 0);
    EXPECT_EQ(t.values.population.toDouble(), 10.0);
}

TEST(People, StocksFeedInTurn) {
    // 40 inhabitants, meat share 0.25: 10 meat and 30 grain units.
    VillageState s = eaters(10, 0, 0.25);
    s.values.meatStock = 25;
    s.values.grainStock = 20;
    EXPECT_LE(model::feedPeople(s).toDouble(), 0.0);
    // Grain is short by 10, which the meat left over covers.
    EXPECT_EQ(s.values.grainStock.toDouble(), 0.0);
    EXPECT_EQ(s.values.meatStock.toDouble(), 5.0);
    EXPECT_EQ(s.starved, 0);
}

TEST(People, NoFoodAtAll) {
    VillageState s = eaters(25, 0, 0.2);
    s.values.animalSalesPlanned = 10;
    s.salesRevenue[Revenue::Animals] = 123;
    const Real unmet = model::feedPeople(s);
    EXPECT_EQ(unmet.toDouble(), 100.0);
    EXPECT_EQ(s.starved, 100); // share 1: every class loses all its members
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(s.ageClass[k], 0);
    EXPECT_EQ(s.values.population.toDouble(), 0.0);
    EXPECT_EQ(s.values.starvedCount.toDouble(), 100.0);
    EXPECT_EQ(s.shortageWarning, kWarningStarved); // after the meat warning
    model::sellProduce(s, unmet);
    EXPECT_EQ(s.salesRevenue[Revenue::Animals].toDouble(), 123.0); // no animals sold
}

TEST(People, PartOfThePeopleStarve) {
    // 40 inhabitants, 20 grain units, nothing else: share 1 - 20 / 40.
    VillageState s = eaters(10, 0, 0);
    s.ageClass[1] = 9; // Round(4.5) = 4 of the children, 5 of each other class
    s.populationTotal = 39;
    s.values.grainStock = realOf(19.5_x);
    EXPECT_EQ(model::feedPeople(s).toDouble(), 19.5);
    EXPECT_EQ(s.ageClass[1], 5);
    EXPECT_EQ(s.ageClass[2], 5);
    EXPECT_EQ(s.starved, 19);
    EXPECT_EQ(s.populationTotal, 20);
}

TEST(People, SalesAreLimitedByTheStock) {
    VillageState s = smallVillage();
    auto& v = s.values;
    v.herdSize = 30;
    v.animalSalesPlanned = 50;
    v.grainStock = 100;
    v.grainSalesPlanned = 40;
    v.meatStock = 10;
    v.meatSalesPlanned = 10;
    s.prices[Price::AnimalSold] = 200;
    s.prices[Price::GrainSold] = 5;
    s.prices[Price::MeatSold] = 7;
    s.salesRevenue[Revenue::Grain] = 999;
    model::sellProduce(s, Real());
    EXPECT_EQ(v.herdSize.toDouble(), 0.0);
    EXPECT_EQ(v.grainStock.toDouble(), 60.0);
    EXPECT_EQ(v.meatStock.toDouble(), 0.0);
    EXPECT_EQ(s.salesRevenue[Revenue::Animals].toDouble(), 6000.0);
    EXPECT_EQ(s.salesRevenue[Revenue::Grain].toDouble(), 200.0); // replaced, not added
    EXPECT_EQ(s.salesRevenue[Revenue::Meat].toDouble(), 70.0);
    EXPECT_EQ(v.capital.toDouble(), 6270.0);
}

TEST(People, PricesRiseFromTheFourthYear) {
    for (std::int16_t year : {2, 3}) {
        SCOPED_TRACE(::testing::Message() << "year " << year);
        VillageState s = smallVillage();
        s.year = year;
        s.values.grainStock = 1000;
        s.values.priceLevel = 100;
        s.prices[Price::AnimalBought] = 50;
        RandomSource random;
        advancePeople(s, random);
        EXPECT_EQ(s.year, year + 1);
        // The sixth draw from seed 0, 2884733762, is read as -1410233534.
        const Extended r = 1410233534.0_x / 2147483648.0_x;
        if (year == 2) {
            EXPECT_EQ(s.values.priceLevel.toDouble(), 100.0);
            EXPECT_EQ(s.prices[Price::AnimalBought].toDouble(), 50.0);
        } else {
            EXPECT_EQ(s.values.priceLevel.toDouble(), Real(100 + (2 + r) * 100 / 100).toDouble());
            EXPECT_EQ(s.prices[Price::AnimalBought].toDouble(), Real(50 + (2 + r) * 50 / 100).toDouble());
        }
        EXPECT_EQ(s.costs[Cost::Miscellaneous].toDouble(), s.values.priceLevel.toDouble());
    }
}

TEST(People, BankruptcyWarningBelowZeroOnly) {
    for (double capital : {0.0, -0.01}) {
        VillageState s = smallVillage();
        s.values.grainStock = 1000;
        s.values.capital = realOf(capital);
        RandomSource random;
        advancePeople(s, random);
        EXPECT_EQ(s.shortageWarning, capital < 0 ? kWarningBankrupt : "") << capital;
    }
}

TEST(People, RunningStoresKeepFromSpoiling) {
    VillageState s = smallVillage();
    s.values.grainStock = 3000;
    s.values.meatStock = 1000;
    s.equipmentRunning[2] = 1;           // keeps 1000 grain units
    s.equipmentRunning[3] = realOf(0.5_x); // keeps 200 meat units
    RandomSource random;
    advancePeople(s, random);
    // 48 inhabitants are left to eat grain; a quarter of what is beyond 1000 spoils.
    EXPECT_EQ(s.populationTotal, 48);
    EXPECT_EQ(s.values.grainStock.toDouble(), 2952 - 0.25 * 1952);
    EXPECT_EQ(s.values.meatStock.toDouble(), 1000 - 0.5 * 800);
}

} // namespace
} // namespace kesu
