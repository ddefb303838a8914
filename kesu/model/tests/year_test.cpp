/*
 * Runs the money operations, single parts of the yearly step and the whole step on small
 * hand-filled villages, then compares the stored numbers exactly. The money and part tests set
 * only the fields their operation reads, so that each expected figure can be worked out by hand.
 * The whole-year tests start from a village with grain, money, water and fodder, and check what
 * must hold whatever the random source yields: counters, orders, histories and cleared warnings.
 * Table-driven tests build a fresh village for each case, because the calls change the state they
 * are given.
 */
#include "kesu/model/money.h"
#include "kesu/model/substeps.h"
#include "kesu/model/warnings.h"
#include "kesu/model/year.h"
#include "runtime/runerror.h"
#include "kesu/model/tests/small_village.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kesu {

using namespace kesu::literals;
namespace {

using testing::realOf;
using testing::smallVillage;

// The steps share one village, so every figure builds on the balance left by the step before.
// Reordering them changes the expected numbers.
TEST(MoneyTest, PayBuySell) {
    VillageState s = smallVillage();
    s.values.capital = 1000;
    s.costs[Cost::Miscellaneous] = 100;
    s.costs[Cost::Diesel] = 50;
    // Diesel leaves the running purchases at 0, although the money is taken: 1000 - 50 = 950.
    payCost(s, Cost::Diesel);
    EXPECT_EQ(s.values.capital.toDouble(), 950.0);
    EXPECT_EQ(s.costs[Cost::PurchasesRunning].toDouble(), 0.0);
    payCost(s, Cost::Miscellaneous); // also counts as a purchase
    EXPECT_EQ(s.values.capital.toDouble(), 850.0);
    EXPECT_EQ(s.costs[Cost::PurchasesRunning].toDouble(), 100.0);

    s.prices[Price::AnimalBought] = 30;
    // Five animals at 30 cost 150, so capital falls from 850 to 700 and the running purchases grow
    // from 100 to 250.
    buyUnits(s, &ValueBlock::herdSize, Price::AnimalBought, Real(5));
    EXPECT_EQ(s.values.herdSize.toDouble(), 105.0);
    EXPECT_EQ(s.values.capital.toDouble(), 700.0);
    EXPECT_EQ(s.costs[Cost::PurchasesRunning].toDouble(), 250.0);

    s.prices[Price::AnimalSold] = 20;
    // The sale undoes the purchase in the herd but not in the money, since the selling price is
    // 20: 5 * 20 = 100 comes back, against 150 paid.
    sellFromStock(s, Real(5), &ValueBlock::herdSize, Price::AnimalSold, Revenue::Animals);
    EXPECT_EQ(s.values.herdSize.toDouble(), 100.0);
    EXPECT_EQ(s.values.capital.toDouble(), 800.0);
    EXPECT_EQ(s.salesRevenue[Revenue::Animals].toDouble(), 100.0);
}

TEST(YearTest, ClosingAndBuildingWells) {
    struct Case {
        double change, wellsAfter, capitalAfter, purchases;
    };
    // Closing costs half the price per well; building the whole price.
    for (const Case& c : {Case{-2, 3, 9000, 1000}, Case{2, 7, 8000, 2000}, Case{0, 5, 10000, 0}}) {
        SCOPED_TRACE(::testing::Message() << "well change " << c.change);
        VillageState s = smallVillage();
        s.values.wellCount = 5;
        s.values.capital = 10000;
        s.prices[Price::Well] = 1000;
        // Closing two wells costs 2 * 1000 / 2 = 1000 and building two costs 2000. A change of 0
        // takes the closing branch and books a cost of 0.
        s.wellChange = realOf(c.change);
        model::buildOrCloseWells(s);
        EXPECT_EQ(s.values.wellCount.toDouble(), c.wellsAfter);
        EXPECT_EQ(s.values.capital.toDouble(), c.capitalAfter);
        EXPECT_EQ(s.costs[Cost::PurchasesRunning].toDouble(), c.purchases);
        // The order must be used up by the call, or the following year would build or close the
        // same wells again.
        EXPECT_EQ(s.wellChange.toDouble(), 0.0);
    }
}

// The order is a standing level in thousands of litres, and only a rise above the old level brings
// fuel. In the third case 2000 - 5000 = -3000 lowers the level, while stock, capital and cost stay
// as they were.
TEST(YearTest, RaisedDieselOrderIsDeliveredAndPaid) {
    struct Case {
        double thousands, bought, stockAfter, capitalAfter, bookedCost;
    };
    // 5 -> 8: 3000 litres at 0.5 at once; 8 -> 5: nothing delivered.
    for (const Case& c : {Case{8, 3000, 4000, 8500, 1500}, Case{5, 0, 1000, 10000, 0},
                          Case{2, -3000, 1000, 10000, 0}}) {
        SCOPED_TRACE(::testing::Message() << "diesel order " << c.thousands);
        VillageState s = smallVillage();
        s.values.dieselOrder = 5000;
        s.values.dieselStock = 1000;
        s.values.capital = 10000;
        s.prices[Price::Diesel] = realOf(0.5_x);
        s.dieselOrderThousands = realOf(c.thousands);
        model::orderDiesel(s);
        EXPECT_EQ(s.dieselBought.toDouble(), c.bought);
        EXPECT_EQ(s.values.dieselOrder.toDouble(), 1000 * c.thousands);
        EXPECT_EQ(s.values.dieselStock.toDouble(), c.stockAfter);
        EXPECT_EQ(s.values.capital.toDouble(), c.capitalAfter);
        EXPECT_EQ(s.costs[Cost::Diesel].toDouble(), c.bookedCost);
        // Diesel has its own cost category, so it must not show up among the running purchases as
        // well.
        EXPECT_EQ(s.costs[Cost::PurchasesRunning].toDouble(), 0.0);
    }
}

// Three calls on one village separate the two flags: the alarm reports the debt itself, the
// cancelling flag only that this call stopped something.
TEST(YearTest, DebtAlarmCancelsRunningSpending) {
    VillageState s = smallVillage();
    s.values.capital = -600000;
    s.values.healthCarePercent = 20;
    s.values.fertilizer = 5;
    s.dieselOrderThousands = 3;
    s.values.dieselOrder = 3000;
    model::checkDebt(s);
    EXPECT_TRUE(s.debtAlarm);
    EXPECT_TRUE(s.spendingCancelled);
    EXPECT_EQ(s.values.healthCarePercent.toDouble(), 0.0);
    EXPECT_EQ(s.values.fertilizer.toDouble(), 0.0);
    EXPECT_EQ(s.dieselOrderThousands.toDouble(), 0.0);
    EXPECT_EQ(s.values.dieselOrder.toDouble(), 0.0);
    // The next year at the same debt, with nothing left running.
    model::checkDebt(s);
    EXPECT_TRUE(s.debtAlarm);
    EXPECT_FALSE(s.spendingCancelled);
    // Exactly -500000 is not yet below the limit, so this value pins down the strict comparison.
    s.values.capital = -500000;
    model::checkDebt(s);
    EXPECT_FALSE(s.debtAlarm);
    EXPECT_FALSE(s.spendingCancelled);
}

TEST(YearTest, TheTwoEndings) {
    struct Case {
        std::int16_t people;
        double capital;
        bool deepBefore, over, deepAfter;
    };
    // The pairs sit on both sides of each limit: 12 against 13 people, and -1200000 against
    // exactly -1000000. The last case also shows that a year without deep debt clears the mark, so
    // two deep years must be consecutive to end the game.
    const Case cases[] = {
        {12, 0, false, true, false}, // too few people, whatever the capital
        {13, 0, false, false, false},
        {13, -1200000, false, false, true}, // one deep year only marks it
        {13, -1200000, true, true, true},   // two in a row end the game
        {12, -1200000, false, true, false}, // the flag is left alone at the end
        {13, -1000000, true, false, false},
    };
    for (const Case& c : cases) {
        VillageState s = smallVillage();
        s.populationTotal = c.people;
        s.values.capital = realOf(c.capital);
        s.deepDebtLastYear = c.deepBefore;
        model::checkEnd(s);
        EXPECT_EQ(s.gameOver, c.over) << c.people << " " << c.capital;
        EXPECT_EQ(s.deepDebtLastYear, c.deepAfter) << c.people << " " << c.capital;
    }
}

// The change is a percentage of the old area: 100 * (50 - 40) / 40 = 25. The first year and an old
// area of 0 both give 0, the latter without dividing.
TEST(YearTest, VegetationChange) {
    struct Case {
        std::int16_t year;
        double before, after, change;
    };
    for (const Case& c : {Case{2, 40, 50, 25}, Case{1, 40, 50, 0}, Case{2, 0, 50, 0}}) {
        SCOPED_TRACE(::testing::Message()
                     << "year " << c.year << ", vegetation " << c.before << " to " << c.after);
        VillageState s = smallVillage();
        s.year = c.year;
        s.vegetationAreaBefore = realOf(c.before);
        s.values.vegetationArea = realOf(c.after);
        s.values.fieldArea = 2;
        s.values.harvest = 1000;
        // These orders are set only to show that recording the year clears them.
        s.tractorOrder = 4;
        s.animalPurchase = 3;
        model::recordYear(s);
        EXPECT_EQ(s.vegetationChange.toDouble(), c.change);
        EXPECT_EQ(s.yieldPerArea.toDouble(), 5.0); // 1000 / 2 / 100
        EXPECT_EQ(s.tractorOrder, 0);
        EXPECT_EQ(s.animalPurchase.toDouble(), 0.0);
    }
}

// Gives the whole-year tests a village with enough in stock to run on. At these prices two
// tractors and 4000 litres of diesel cost 6000, little against a capital of 100000.
VillageState quietVillage() {
    VillageState s = smallVillage();
    s.values.grainStock = 5000;
    s.values.capital = 100000;
    s.values.groundwaterPercent = 50;
    s.values.rainfallBase = 40;
    s.values.fodderPerArea = 10000;
    s.prices[Price::Tractor] = 1000;
    s.prices[Price::Diesel] = 1;
    return s;
}

TEST(YearTest, FirstYearIgnoresTheOrders) {
    VillageState s = quietVillage();
    s.tractorOrder = 2;
    s.wellChange = 3;
    s.dieselOrderThousands = 4;
    // A leftover figure that the first year must overwrite with 0, not with the current capital.
    s.capitalBefore = 777;
    RandomSource random;
    runYear(s, random);
    EXPECT_EQ(s.year, 1);
    EXPECT_EQ(s.yearText, "  1");
    EXPECT_EQ(s.values.tractors.toDouble(), 0.0);
    EXPECT_EQ(s.values.wellCount.toDouble(), 0.0);
    EXPECT_EQ(s.values.dieselOrder.toDouble(), 0.0);
    EXPECT_EQ(s.capitalBefore.toDouble(), 0.0);
    EXPECT_EQ(s.vegetationChange.toDouble(), 0.0);
    // Element 15 is the newest entry, so it must equal the state after the step.
    EXPECT_EQ(s.populationHistory[15], s.populationTotal);
    EXPECT_EQ(s.rainfallHistory[15].toDouble(), s.values.rainfall.toDouble());

    // From the second year on the orders count.
    const std::int16_t firstPopulation = s.populationTotal;
    s.tractorOrder = 2;
    s.dieselOrderThousands = 4;
    // Read before the second run, because the orders and the year itself change the capital, while
    // capitalBefore is taken ahead of all purchases.
    const double capital = s.values.capital.toDouble();
    runYear(s, random);
    EXPECT_EQ(s.year, 2);
    EXPECT_EQ(s.capitalBefore.toDouble(), capital);
    EXPECT_EQ(s.values.tractors.toDouble(), 2.0);
    EXPECT_EQ(s.tractorOrder, 0);
    EXPECT_EQ(s.values.dieselOrder.toDouble(), 4000.0);
    // The second year pushes the first year's entry one place towards the old end.
    EXPECT_EQ(s.populationHistory[14], firstPopulation);
}

TEST(YearTest, WarningHoldsOnlyThisYear) {
    VillageState s = quietVillage();
    // Full groundwater and a strong outflow: pasture and fields fully watered.
    s.values.groundwaterPercent = 100;
    s.values.groundwaterLossRate = realOf(0.125_x);
    // A text left from an earlier year. It has to vanish even when the new year raises no warning
    // that would replace it.
    s.shortageWarning = std::string(kWarningBankrupt);
    RandomSource random;
    runYear(s, random);
    EXPECT_EQ(s.shortageWarning, "");
}

// Sets fields from different parts of the year record and compares the whole state, so clearing
// too much fails the test just as clearing too little does.
TEST(YearTest, ResetPreviousYearValues) {
    VillageState s = smallVillage();
    s.harvestBefore = 1;
    s.motorPumpsBefore = 2;
    s.wellChange = 3;
    s.birthsBefore = 4;
    s.meatStoreConversionOrder = 5;
    s.dieselOrderThousands = 6;
    zeroYearRecord(s);
    VillageState zero = smallVillage();
    zero.dieselOrderThousands = 6; // not one of them
    EXPECT_EQ(s, zero);
}

TEST(YearTest, FirstYearOfANewGame) {
    VillageState s = quietVillage();
    // Stands for the history of a previous game, which must not survive into the new one.
    s.herdHistory[3] = 55;
    RandomSource random;
    // The clock is passed in as a function, so the test can supply a fixed time of day in place of
    // the real one.
    runFirstYear(s, random, [] { return TimeOfDay{8, 0, 0, 0}; });
    EXPECT_EQ(s.year, 1);
    for (int i = 1; i <= 14; ++i) {
        EXPECT_EQ(s.herdHistory[i], 0);
        EXPECT_EQ(s.populationHistory[i], 0);
    }
    EXPECT_EQ(s.populationHistory[15], s.populationTotal);
    EXPECT_EQ(s.herdHistory[15],
              static_cast<std::int16_t>(std::nearbyint(s.values.herdSize.toDouble())));
}

TEST(YearTest, ANewGameRestartsTheHistoriesWithHalvesAwayFromZero) {
    struct Case {
        Extended herd;
        std::int16_t expected;
    };
    // 940.5 would be 940 with the yearly step's halves to even.
    for (const Case c : {Case{940.5_x, 941}, Case{941.5_x, 942}, Case{940.49_x, 940}}) {
        SCOPED_TRACE(::testing::Message() << "herd " << c.herd.toDouble());
        VillageState s = quietVillage();
        s.values.herdSize = Real::store(c.herd);
        s.herdHistory[7] = 55;
        s.populationHistory[7] = 66;
        restartHerdAndPopulationHistory(s);
        EXPECT_EQ(s.herdHistory[15], c.expected) << c.herd.toDouble();
        EXPECT_EQ(s.herdHistory[7], 0);
        EXPECT_EQ(s.populationHistory[7], 0);
        EXPECT_EQ(s.populationHistory[15], s.populationTotal);
    }
}

// Each case spoils one input and expects the step to stop with a particular error code instead of
// carrying on with a meaningless number.
TEST(YearTest, AbsurdValuesStopWithARunTimeError) {
    struct Case {
        const char* what;
        void (*set)(VillageState&);
        int code;
    };
    const Case cases[] = {
        // Round of a number beyond 32 bits.
        {"health care", [](VillageState& s) { s.values.healthCarePercent = realOf(-1e30_x); },
         kErrorInvalidOperation},
        // A cost beyond the 6-byte range.
        {"health price",
         [](VillageState& s) {
             // The price of 1e37 still fits a 6-byte real, whose limit is near 1.7e38. Multiplied
             // by 100 percent it is 1e39, too large even before the inhabitants are counted.
             s.values.healthCarePercent = 100;
             s.prices[Price::HealthCare] = realOf(1e37_x);
         },
         kErrorOverflow},
        // The shares of the land.
        {"no land", [](VillageState& s) { s.values.landArea = 0; }, kErrorDivisionByZero},
    };
    for (const Case& c : cases) {
        VillageState s = quietVillage();
        c.set(s);
        RandomSource random;
        try {
            runYear(s, random);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code(), c.code) << c.what;
        }
    }
}

} // namespace
} // namespace kesu
