// The yearly step: carry-over, purchases, the sub-steps, histories, the
// year's figures and the flags that the shell reacts to.
#include "kesu/model/year.h"

#include "kesu/model/climate.h"
#include "kesu/model/extended.h"
#include "kesu/model/money.h"
#include "kesu/model/substeps.h"
#include "runtime/numtext.h"

namespace kesu {

using namespace model;

namespace model {

// Covers the one-time orders counted in whole units. The diesel order is left out because it is a
// level that stays in force from year to year.
static void zeroOrders(VillageState& s) {
    s.tractorOrder = 0;
    s.grainStoreUnitOrder = 0;
    s.meatStoreUnitOrder = 0;
    s.motorPumpOrder = 0;
    s.grainStoreConversionOrder = 0;
    s.meatStoreConversionOrder = 0;
}

// Must run before the purchases, or the figures of the year before would already contain the new
// orders. The grain amounts are multiplied by 100 here and in recordYear alike, so the two sets
// can be compared.
void takeSnapshot(VillageState& s) {
    auto& v = s.values;
    s.harvestBefore = v.harvest;
    s.grainSalesBefore = st(100 * ext(v.grainSalesPlanned));
    s.grainPurchaseBefore = st(100 * ext(v.grainPurchase));
    s.fieldAreaBefore = v.fieldArea;
    s.vegetationAreaBefore = v.vegetationArea;
    s.fertilizerBefore = v.fertilizer;
    s.tractorsBefore = v.tractors;
    s.meatStoreUnitsBefore = v.meatStoreUnits;
    s.grainStoreUnitsBefore = v.grainStoreUnits;
    s.motorPumpsBefore = v.motorPumps;
    s.meatSalesBefore = v.meatSalesPlanned;
    s.birthsBefore = s.births;
    // The starved are counted separately from the other deaths and joined here: 3 deaths and 2
    // starved are kept as 5.
    s.deathsBefore = i16(s.deaths + s.starved);
    s.animalPurchaseBefore = s.animalPurchase;
    s.animalSalesBefore = v.animalSalesPlanned;
    s.predatorControlBefore = v.predatorControlPercent;
    s.slaughterRateBefore = v.slaughterRate;
    s.wellCountBefore = v.wellCount;
    s.familyPlanningBefore = v.familyPlanning;
    s.healthCareBefore = v.healthCarePercent;
}

void buildOrCloseWells(VillageState& s) {
    auto& v = s.values;
    if (s.wellChange > 0) {
        buyUnits(s, &ValueBlock::wellCount, Price::Well, s.wellChange);
    } else {
        // Closing a well costs half the price of a new one.
        s.costs[Cost::Miscellaneous] = st(-(dv(ext(s.prices[Price::Well]) * ext(s.wellChange), 2)));
        v.wellCount = st(ext(v.wellCount) + ext(s.wellChange));
        payCost(s, Cost::Miscellaneous);
    }
    // Without this the same wells would be built or closed again next year.
    s.wellChange = whole(0);
}

void orderDiesel(VillageState& s) {
    auto& v = s.values;
    // The difference between the new level and the old one: 8 thousand against 5000 gives 3000
    // litres. It is negative when the order is lowered, and then only the level changes.
    s.dieselBought = st(1000 * ext(s.dieselOrderThousands) - ext(v.dieselOrder));
    v.dieselOrder = st(ext(v.dieselOrder) + ext(s.dieselBought));
    if (s.dieselBought > 0) {
        // A raised order is delivered at once, and paid for.
        v.dieselStock = st(ext(v.dieselStock) + ext(s.dieselBought));
        // Booked and paid by hand, adding to what the category already holds. A payCost for diesel
        // afterwards would take the money a second time.
        s.costs[Cost::Diesel] = st(ext(s.costs[Cost::Diesel]) + ext(s.prices[Price::Diesel]) * ext(s.dieselBought));
        v.capital = st(ext(v.capital) - ext(s.prices[Price::Diesel]) * ext(s.dieselBought));
    }
    // A negative level cannot stand: an order of -1 thousand would leave -1000, which becomes 0.
    if (v.dieselOrder < 0) v.dieselOrder = whole(0);
}

// Runs after the sub-steps, since it needs the year's harvest and final vegetation. The vegetation
// is compared with the area that takeSnapshot kept at the start of the same year.
void recordYear(VillageState& s) {
    auto& v = s.values;
    s.harvestAfter = v.harvest;
    s.grainSalesAfter = st(100 * ext(v.grainSalesPlanned));
    s.grainPurchaseAfter = st(100 * ext(v.grainPurchase));
    s.yieldPerArea = st(dv(dv(ext(s.harvestAfter), ext(v.fieldArea)), 100));
    // The purchase has been carried out by now, and takeSnapshot has kept its size for the report.
    s.animalPurchase = whole(0);
    zeroOrders(s);
    // No percentage of a vegetation that was wiped out: 0.
    if (s.year > 1 && s.vegetationAreaBefore != 0)
        s.vegetationChange = st(dv(100 * (ext(v.vegetationArea) - ext(s.vegetationAreaBefore)),
                                   ext(s.vegetationAreaBefore)));
    else
        s.vegetationChange = whole(0);
}

void checkDebt(VillageState& s) {
    auto& v = s.values;
    if (v.capital < -500000) {
        s.debtAlarm = true;
        // Has to be worked out before the fields are cleared, as it also decides what
        // spendingCancelled reports. After a cancelled year it is false unless something was
        // ordered again.
        const bool running = v.dieselOrder != 0 || s.dieselBought != 0 ||
                             s.dieselOrderThousands != 0 || v.predatorControlPercent != 0 ||
                             v.fertilizer != 0 || v.healthCarePercent != 0 || v.familyPlanning != 0;
        if (running) {
            v.dieselOrder = whole(0);
            s.dieselBought = whole(0);
            s.dieselOrderThousands = whole(0);
            v.predatorControlPercent = whole(0);
            v.fertilizer = whole(0);
            v.healthCarePercent = whole(0);
            v.familyPlanning = whole(0);
        }
        s.spendingCancelled = running;
    } else {
        s.debtAlarm = false;
        s.spendingCancelled = false;
    }
}

// Too few people ends the game first, whatever the money. The deep-debt mark is updated only while
// the game goes on, so at an ending it keeps its earlier value.
void checkEnd(VillageState& s) {
    const bool deepDebt = s.values.capital < kDeepDebt;
    if (s.populationTotal < kFewestInhabitants)
        s.gameOver = true;
    else if (deepDebt && s.deepDebtLastYear)
        s.gameOver = true;
    else
        s.deepDebtLastYear = deepDebt;
}

} // namespace model

void shiftHistories(VillageState& s, RandomSource& random) {
    // Going upwards, each entry is copied before it is overwritten, and the oldest one drops out.
    // Going downwards would spread the newest entry over the whole history.
    for (int i = 2; i <= kStepHistoryYears; ++i) {
        s.rainfallHistory[i - 1] = s.rainfallHistory[i];
        s.herdHistory[i - 1] = s.herdHistory[i];
        s.populationHistory[i - 1] = s.populationHistory[i];
        s.temperatureHistory[i - 1] = s.temperatureHistory[i];
    }
    s.rainfallHistory[kStepHistoryYears] = s.values.rainfall;
    // Halves go to the even neighbour: 940.5 is recorded as 940.
    s.herdHistory[kStepHistoryYears] = i16(roundEven(ext(s.values.herdSize)));
    s.populationHistory[kStepHistoryYears] = s.populationTotal;
    s.temperatureHistory[kStepHistoryYears] = drawTemperature(random);
}

// The order is fixed: keep the old figures, carry out the orders, run the sub-steps, then record
// and judge the result. The year counter goes up inside the sub-steps, so tests of it before them
// see the last completed year and those after them the new one.
void runYear(VillageState& s, RandomSource& random) {
    auto& v = s.values;
    s.debtAlarm = false;
    // Only this year's warning is shown.
    s.shortageWarning.clear();

    // Year 0 means that no year has been run, so there are no earlier figures to carry over, and
    // orders already entered are dropped.
    if (s.year == 0) {
        s.yieldPerAreaBefore = whole(0);
        s.capitalBefore = whole(0);
        s.vegetationChangeBefore = whole(0);
        s.wellChange = whole(0);
        zeroOrders(s);
        s.dieselOrderThousands = whole(0);
    } else {
        s.yieldPerAreaBefore = s.yieldPerArea;
        s.capitalBefore = v.capital;
        s.vegetationChangeBefore = s.vegetationChange;
    }
    takeSnapshot(s);

    buyUnits(s, &ValueBlock::herdSize, Price::AnimalBought, s.animalPurchase);
    buildOrCloseWells(s);
    buyUnits(s, &ValueBlock::tractors, Price::Tractor, st(s.tractorOrder));
    buyUnits(s, &ValueBlock::grainStoreUnits, Price::GrainStoreUnit, st(s.grainStoreUnitOrder));
    buyUnits(s, &ValueBlock::meatStoreUnits, Price::MeatStoreUnit, st(s.meatStoreUnitOrder));
    buyUnits(s, &ValueBlock::motorPumps, Price::MotorPump, st(s.motorPumpOrder));
    buyUnits(s, &ValueBlock::grainStoreUnitsHeated, Price::GrainStoreConversion, st(s.grainStoreConversionOrder));
    buyUnits(s, &ValueBlock::meatStoreUnitsHeated, Price::MeatStoreConversion, st(s.meatStoreConversionOrder));
    // Comes before the energy balance, so that diesel delivered now already counts for this year.
    orderDiesel(s);

    balanceEnergyAndLabour(s);
    advanceVillage(s, random);

    // Placed after the sub-steps, so the newest entries show the village at the end of the year.
    shiftHistories(s, random);
    // The number is padded to three places, so year 1 becomes two blanks and a 1.
    s.yearText = cutText(intText(s.year, 3), 4);
    recordYear(s);
    // The year's work is already done, so cancelled spending takes effect from the next year on.
    checkDebt(s);
    checkEnd(s);
}

// The fields are listed by hand, so a new real in the year record has to be added here too. The
// diesel order and the diesel bought are not touched.
void zeroYearRecord(VillageState& s) {
    for (Real* r : {&s.harvestBefore,          &s.grainPurchaseBefore,  &s.grainSalesBefore,
                    &s.harvestAfter,           &s.grainPurchaseAfter,   &s.grainSalesAfter,
                    &s.yieldPerAreaBefore,     &s.yieldPerArea,         &s.fieldAreaBefore,
                    &s.vegetationAreaBefore,   &s.animalPurchaseBefore, &s.animalSalesBefore,
                    &s.predatorControlBefore,  &s.slaughterRateBefore,  &s.animalPurchase,
                    &s.capitalBefore,          &s.wellCountBefore,      &s.wellChange,
                    &s.vegetationChangeBefore, &s.vegetationChange,     &s.familyPlanningBefore,
                    &s.healthCareBefore,       &s.fertilizerBefore,     &s.meatSalesBefore,
                    &s.tractorsBefore,         &s.meatStoreUnitsBefore, &s.grainStoreUnitsBefore,
                    &s.motorPumpsBefore})
        *r = whole(0);
    zeroOrders(s);
    s.deathsBefore = 0;
    s.birthsBefore = 0;
}

void restartHerdAndPopulationHistory(VillageState& s) {
    s.herdHistory.fill(0);
    s.populationHistory.fill(0);
    // This step belongs to the new-game flow of the game shell, whose Round
    // takes halves away from zero, unlike the yearly step's.
    s.herdHistory[kStepHistoryYears] = lowInt16(roundHalfAway(ext(s.values.herdSize)));
    s.populationHistory[kStepHistoryYears] = s.populationTotal;
}

// The climate histories are set up first because the year shifts them and appends its own values.
// The restart comes last, since the year's shift would otherwise leave old herd and population
// entries and a herd rounded by the other rule.
void runFirstYear(VillageState& s, RandomSource& random,
                  const std::function<TimeOfDay()>& readClock) {
    initClimateHistories(s, random, readClock);
    runYear(s, random);
    restartHerdAndPopulationHistory(s);
}

} // namespace kesu
