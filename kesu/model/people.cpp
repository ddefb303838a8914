// Ageing, births, deaths, food and starvation, sales, running costs, diesel,
// prices and spoilage; the year counter.
#include "kesu/model/extended.h"
#include "kesu/model/money.h"
#include "kesu/model/substeps.h"
#include "kesu/model/warnings.h"
#include "kesu/model/year.h"

namespace kesu {

using namespace model;

namespace model {

// Works from the oldest class down, so that people leaving class k-1 are counted before the class
// below refills it and nobody moves up two classes in one year. Class k-1 passes on its size
// divided by its years: 90 people over 9 years send 10. Class 4 has no outflow here and shrinks
// only through deaths and starvation.
void ageVillagers(VillageState& s) {
    auto& c = s.ageClass;
    for (int k = 4; k >= 2; --k) {
        const std::int64_t moving = roundEven(dv(c[k - 1], s.ageClassYears[k - 1]));
        // A negative emigration counts as none.
        if (k == 3 && s.values.youthEmigration > 0) {
            c[2] = i16(c[2] - moving);
            // Emigrants are taken from class 3 as the youths arrive, at twice the youthEmigration
            // value: 10 arrivals and a value of 3 add 4. They can outnumber the arrivals, hence
            // the floor at 0 below.
            c[3] = i16(c[3] + moving - roundEven(2 * ext(s.values.youthEmigration)));
        } else {
            c[k - 1] = i16(c[k - 1] - moving);
            c[k] = i16(c[k] + moving);
        }
        if (c[k] < 0) c[k] = 0;
    }
}

// Takes `need` from `stock` as far as it goes.
static void takeFrom(Real& stock, Real& need) {
    if (need > 0) {
        if (need <= stock) {
            stock = st(ext(stock) - ext(need));
            need = whole(0);
        } else {
            need = st(ext(need) - ext(stock));
            stock = whole(0);
        }
    }
    // A need that came in negative leaves the stock alone and ends as 0.
    if (need <= 0) need = whole(0);
}

// Returns the grain need left unmet, which stops the animal sales.
Real feedPeople(VillageState& s) {
    auto& v = s.values;
    // The share closes a tenth of its gap to the target each year: from 0.2 towards 0.4 it becomes
    // 0.22.
    v.meatShare = st(ext(v.meatShare) + 0.1_x * (ext(v.meatShareTarget) - ext(v.meatShare)));
    Real meatNeed = st(s.populationTotal * ext(v.meatShare));
    Real grainNeed = st(s.populationTotal * (1 - ext(v.meatShare)));
    // Each 50 tended animals feed one inhabitant.
    meatNeed = st(ext(meatNeed) - ext(s.herdCareFactor) * dv(ext(v.herdSize), 50));
    // Has to be read before takeFrom, which turns a negative need into 0 and would lose the
    // surplus.
    const Real herdSurplus = meatNeed < 0 ? st(-ext(meatNeed)) : Real();
    takeFrom(v.meatStock, meatNeed);
    if (meatNeed > 0) raiseWarning(s, kWarningMeat);
    // Meat that is missing is replaced by grain, one for one.
    grainNeed = st(ext(grainNeed) + ext(meatNeed));
    takeFrom(v.grainStock, grainNeed);
    if (grainNeed > 0) {
        grainNeed = st(ext(grainNeed) - ext(herdSurplus));
        // Finds meat only if the meat need itself was covered; otherwise the first call has
        // already emptied that stock.
        if (grainNeed > 0) takeFrom(v.meatStock, grainNeed);
    }

    s.starved = 0;
    if (grainNeed > 0) {
        // Equals the unmet need divided by the population: 10 unmet among 100 people starves a
        // tenth of each class. It is fixed before the loop because the loop lowers
        // populationTotal. With no inhabitants there is no need, so the division is not reached.
        const Real share = st(1 - dv(s.populationTotal - ext(grainNeed), s.populationTotal));
        for (int k = 1; k <= 4; ++k) {
            const std::int64_t dying = roundEven(s.ageClass[k] * ext(share));
            s.starved = i16(s.starved + dying);
            s.ageClass[k] = i16(s.ageClass[k] - dying);
            s.populationTotal = i16(s.populationTotal - dying);
            if (s.ageClass[k] < 0) s.ageClass[k] = 0;
        }
    }
    v.population = st(s.populationTotal);
    v.starvedCount = st(s.starved);
    if (s.starved > 0) raiseWarning(s, kWarningStarved);
    return grainNeed;
}

void sellProduce(VillageState& s, Real grainNeed) {
    auto& v = s.values;
    // An unmet need means that feedPeople has emptied both the grain and the meat stock, so only
    // the live animals have to be held back here.
    if (!(grainNeed > 0)) {
        const Real animals = v.herdSize <= v.animalSalesPlanned ? v.herdSize : v.animalSalesPlanned;
        sellFromStock(s, animals, &ValueBlock::herdSize, Price::AnimalSold, Revenue::Animals);
    }
    const Real grain = v.grainStock <= v.grainSalesPlanned ? v.grainStock : v.grainSalesPlanned;
    sellFromStock(s, grain, &ValueBlock::grainStock, Price::GrainSold, Revenue::Grain);
    const Real meat = v.meatStock <= v.meatSalesPlanned ? v.meatStock : v.meatSalesPlanned;
    sellFromStock(s, meat, &ValueBlock::meatStock, Price::MeatSold, Revenue::Meat);
}

} // namespace model

void advancePeople(VillageState& s, RandomSource& random) {
    auto& v = s.values;
    // Ageing comes before the births, so newborns stay in class 1 for their first year.
    ageVillagers(s);

    s.costs[Cost::FamilyPlanning] =
        st(ext(v.familyPlanning) * dv(s.ageClass[3], 2) * ext(s.prices[Price::FamilyPlanning]));
    payCost(s, Cost::FamilyPlanning);
    // The effect trails the spending by a tenth of the gap a year, so a change in familyPlanning
    // reaches the birth rate slowly.
    v.familyPlanningEffect = st(ext(v.familyPlanningEffect) +
                                0.1_x * (ext(v.familyPlanning) - ext(v.familyPlanningEffect)));

    Real rate = st(ext(v.birthRateBase) - dv(ext(v.familyPlanningEffect), 300));
    if (rate < 0) rate = whole(0);
    Real expected = st(ext(rate) * (0.5_x * s.ageClass[3]));
    Real r = randomReal(random);
    // Spreads the result by up to a third around the expected number: with 9 expected, a draw of 0
    // gives 6, 0.5 gives 9 and 1 gives 12. The deaths below use the same formula.
    s.births = i16(roundEven((2 * ext(r) - 1) * dv(ext(expected), 3) + ext(expected)));
    s.ageClass[1] = i16(s.ageClass[1] + s.births);

    s.deaths = 0;
    // Rebuilt from the classes after their deaths; feedPeople needs this new total.
    s.populationTotal = 0;
    for (int k = 1; k <= 4; ++k) {
        // The yearly death rate runs from 1.428 % at full health care to 4.428 % at none. Each
        // class takes its own draw, so the number and order of draws are part of the result.
        expected =
            st(s.ageClass[k] * (0.01428_x + 0.03_x * (1 - dv(ext(v.healthCarePercent), 100))));
        r = randomReal(random);
        const std::int64_t dying =
            roundEven((2 * ext(r) - 1) * dv(ext(expected), 3) + ext(expected));
        s.deaths = i16(s.deaths + dying);
        s.ageClass[k] = i16(s.ageClass[k] - dying);
        s.populationTotal = i16(s.populationTotal + s.ageClass[k]);
    }

    const Real grainNeed = feedPeople(s);
    sellProduce(s, grainNeed);

    // Uses v.population as feedPeople has just set it, so the dead and the starved are not charged
    // for.
    s.costs[Cost::HealthCare] =
        st(ext(v.healthCarePercent) * ext(s.prices[Price::HealthCare]) * ext(v.population));
    payCost(s, Cost::HealthCare);

    const Real bought = v.dieselDemand <= v.dieselOrder ? v.dieselDemand : v.dieselOrder;
    v.dieselStock = st(ext(v.dieselStock) + ext(bought));
    s.costs[Cost::Diesel] = st(ext(s.prices[Price::Diesel]) * ext(bought));
    payCost(s, Cost::Diesel);

    // One draw every year, even while the prices stand still.
    r = randomReal(random);
    // From year 3 on the level rises by 2 to 3 %: a draw of 0.5 turns 100 into 102.5. The same r
    // raises the prices further down, so it must not be drawn again in between.
    if (s.year > 2)
        v.priceLevel = st(ext(v.priceLevel) + dv((2 + ext(r)) * ext(v.priceLevel), 100));
    s.costs[Cost::Miscellaneous] = v.priceLevel;

    // What the running store units cannot keep partly spoils.
    Real excess = st(ext(v.meatStock) - 400 * ext(s.equipmentRunning[3]));
    if (excess > 0) v.meatStock = st(ext(v.meatStock) - 0.5_x * ext(excess));
    excess = st(ext(v.grainStock) - 1000 * ext(s.equipmentRunning[2]));
    if (excess > 0) v.grainStock = st(ext(v.grainStock) - 0.25_x * ext(excess));

    s.costs[Cost::PurchasesOfYear] = s.costs[Cost::PurchasesRunning];
    s.costs[Cost::PurchasesRunning] = whole(0);

    // Prices rise after the costs above were worked out, so those are still charged at the old
    // prices. The test sees the year before it is counted up.
    if (s.year > 2)
        for (Real& price : s.prices)
            price = st(ext(price) + dv((2 + ext(r)) * ext(price), 100));

    if (v.capital < 0) raiseWarning(s, kWarningBankrupt);
    s.year = i16(s.year + 1);
}

// Nature goes first because its harvest and slaughter fill the stocks that the people then eat and
// sell. Both steps draw from the same source, so swapping them would also change the random
// numbers.
void advanceVillage(VillageState& s, RandomSource& random) {
    advanceNature(s, random);
    advancePeople(s, random);
}

} // namespace kesu
