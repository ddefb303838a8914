// Grain purchase, rainfall, groundwater and water supply, vegetation, fodder,
// harvest, overgrazing, predators and herd.
#include "kesu/model/climate.h"
#include "kesu/model/extended.h"
#include "kesu/model/money.h"
#include "kesu/model/substeps.h"
#include "kesu/model/warnings.h"
#include "kesu/model/year.h"

namespace kesu {

using namespace model;

namespace model {

// Returns the pasture supply of the year (0..1), used by vegetation and fodder.
Real balanceWater(VillageState& s) {
    auto& v = s.values;
    // Needs this year's rainfall and running pumps. A well draws 1500000 at full groundwater, and
    // a running pump adds 3000000; at 40 percent, 4 wells with 2 pumps take 2400000 + 2400000 =
    // 4800000.
    const Real pumpsUsed =
        s.equipmentRunning[4] >= v.wellCount ? v.wellCount : s.equipmentRunning[4];
    const Real withdrawal = st(dv(ext(v.groundwaterPercent), 100) * 3000000 * ext(pumpsUsed) +
                               dv(ext(v.groundwaterPercent), 100) * 1500000 * ext(v.wellCount));
    Real recharge = st(1000000 * ext(v.landArea) * dv(ext(v.rainfall), 100));
    // Half of the rain on bare land and 0.3 of the rain on vegetated land is lost.
    recharge =
        st(ext(recharge) - ext(recharge) * 0.5_x * (1 - dv(ext(v.vegetationArea), ext(v.landArea))) -
           ext(recharge) * 0.3_x * dv(ext(v.vegetationArea), ext(v.landArea)));
    // 100 percent stands for 10000000 per unit of land. With land 100, 40 percent is 400000000; a
    // recharge of 18600000, the withdrawal of 4800000 and an outflow of 20000000 leave 393800000,
    // or 39.38 percent.
    Real volume = st(dv(ext(v.groundwaterPercent), 100) * 10000000 * ext(v.landArea));
    const Real outflow = st(ext(v.groundwaterLossRate) * ext(volume));
    volume = st(ext(recharge) + (ext(volume) - ext(withdrawal)) - ext(outflow));
    if (volume < 0) volume = whole(0);
    v.groundwaterPercent = st(dv(100 * ext(volume), 10000000 * ext(v.landArea)));
    if (v.groundwaterPercent > 100) v.groundwaterPercent = whole(100);

    Real pasture = st(dv(ext(outflow), 1000000 * ext(v.landArea)));
    // Stored before the cap, so the recorded outflow may exceed 1 while the supply may not.
    v.groundwaterOutflow = pasture;
    if (pasture > 1) pasture = whole(1);
    pasture = st(ext(pasture) + dv(0.3_x * ext(v.rainfall), 100));
    if (pasture > 1) pasture = whole(1);

    Real pastureIrrigation;
    Real fieldIrrigation;
    // Without groundwater both irrigations stay 0. The inner tests also keep zero divisors away
    // from dv, which would stop the program.
    if (v.groundwaterPercent > 0) {
        Real wellPower;
        if (v.wellCount > 0) {
            // Wells without pumps give 0.5, and a pump on each well gives 1.5; 2 pumps on 4 wells
            // give 1.
            wellPower = st(0.5_x + dv(ext(s.equipmentRunning[4]), ext(v.wellCount)));
            if (wellPower > 1.5_x) wellPower = st(1.5_x);
        }
        wellPower = st(dv(ext(v.groundwaterPercent), 100) * ext(wellPower));
        if (ext(v.vegetationArea) - ext(v.fieldArea) > 0)
            pastureIrrigation =
                st(dv(ext(wellPower) * 3 * (ext(v.wellCount) - ext(v.fieldWellCount)),
                      ext(v.vegetationArea) - ext(v.fieldArea)));
        if (v.fieldArea > 0)
            fieldIrrigation = st(dv(ext(wellPower) * 3 * ext(v.fieldWellCount), ext(v.fieldArea)));
    }

    pasture = st(ext(pasture) + ext(pastureIrrigation));
    if (pasture > 1) pasture = whole(1);
    // The fields also get the whole pasture supply, its irrigation included.
    Real fields = st(ext(fieldIrrigation) + ext(pasture));
    if (fields < 0) fields = whole(0);
    if (fields > 1) fields = whole(1);
    // The stored pasture figure is taken before the lower limit; only the returned value is raised
    // to 0.
    v.pastureWaterSupply = pasture;
    v.fieldWaterSupply = fields;
    if (fields < 1) raiseWarning(s, kWarningFieldWater);
    if (pasture < 1) raiseWarning(s, kWarningPastureWater);
    if (pasture < 0) pasture = whole(0);
    return pasture;
}

// The divisor of the fertilizer effect from the ten-year sum: 100 up to 250,
// then 10 more for each band of 50, 250 above 950.
void setFertilizerDivisor(VillageState& s, Real sum) {
    // Each lower threshold that still holds overwrites the divisor, so the tightest one wins: a
    // sum of 420 passes 1000 down to 450 and ends at 250 - 110 = 140.
    for (int threshold = 1000, offset = 0; threshold >= 250; threshold -= 50, offset += 10)
        if (sum <= threshold) s.fertilizerDivisor = whole(250 - offset);
    if (sum <= 250) s.fertilizerDivisor = whole(100);
    // Above 1000 the last divisor stays; before any was set, the top band's.
    if (s.fertilizerDivisor == 0) s.fertilizerDivisor = whole(250);
}

void harvestFields(VillageState& s) {
    auto& v = s.values;
    // Shifts from the oldest end, so no year is overwritten before it is copied. This also runs in
    // years without fertilizer, letting old doses age out of the sum.
    for (int i = 9; i >= 1; --i)
        s.fertilizerHistory[i + 1] = s.fertilizerHistory[i];
    s.fertilizerHistory[1] = v.fertilizer;
    if (v.fertilizer > 0) {
        Real sum;
        for (int i = 1; i <= 10; ++i)
            sum = st(ext(sum) + ext(s.fertilizerHistory[i]));
        setFertilizerDivisor(s, sum);
        // A larger ten-year sum weakens the same dose: 10 adds a tenth at divisor 100, but only
        // 0.04 at 250.
        const Real factor = st(1 + dv(ext(v.fertilizer), ext(s.fertilizerDivisor)));
        v.harvest = st(3000 * ext(factor) * ext(v.fieldWaterSupply) * ext(v.fieldArea));
    } else {
        v.harvest = st(3000 * ext(v.fieldWaterSupply) * ext(v.fieldArea));
    }
    if (v.harvest < 0) v.harvest = whole(0);
    v.grainStock = st(ext(v.grainStock) + dv(ext(v.harvest), 100));
    if (v.grainStock < 0) v.grainStock = whole(0);
    s.costs[Cost::Fertilizer] =
        st(ext(v.fieldArea) * ext(v.fertilizer) * ext(s.prices[Price::Fertilizer]));
    payCost(s, Cost::Fertilizer);
}

// Animals the fodder cannot feed graze the vegetation down.
void overgraze(VillageState& s) {
    auto& v = s.values;
    // An animal needs about 666.67 of fodder. A herd of 800 with 400000 has 600 fed and 200 unfed;
    // on a vegetation area of 60 the unfed strip about 6.67 and half of them die, leaving 700.
    if (!(ext(v.fodder) < 666.66666_x * ext(v.herdSize))) return;
    const Real fed = st(dv(ext(v.fodder), 666.66666_x));
    const Real grazeable = st(dv(20000 * ext(v.vegetationArea), 666.66666_x));
    const Real unfed = st(ext(v.herdSize) - ext(fed));
    if (grazeable > unfed) {
        v.vegetationArea = st(ext(v.vegetationArea) - dv(666.666_x * ext(unfed), 20000));
        v.herdSize = st(ext(v.herdSize) - dv(ext(unfed), 2));
    } else {
        // The vegetation cannot carry all the unfed: half of those it could feed survive beside
        // the fed ones, and nothing is left growing.
        v.herdSize = st(dv(ext(grazeable), 2) + ext(fed));
        v.vegetationArea = whole(0);
    }
}

void advanceHerd(VillageState& s, RandomSource& random) {
    auto& v = s.values;
    v.predators = st(ext(v.predators) + ext(v.predatorGrowthRate) * ext(v.predators));
    if (ext(v.predators) > 60 * ext(v.landArea)) {
        // Drawn only above the ceiling, so the number of random draws in a year depends on the
        // predators.
        const Real r = randomReal(random);
        v.predators = st(60 * ext(v.landArea) + 1000 * ext(r) - 500);
    }
    if (v.herdSize > 0) {
        // The slaughter follows last year's population.
        Real slaughtered = st(ext(v.population) * ext(v.slaughterRate));
        if (slaughtered > v.herdSize) slaughtered = v.herdSize;
        v.meatProduced = st(4 * ext(slaughtered));
        v.meatStock = st(ext(v.meatStock) + ext(v.meatProduced));
        const Real growth = st(ext(s.herdCareFactor) * 0.2_x * ext(v.herdSize));
        // The herd size cancels out, so the kill is in effect rate times predators: 0.5 x 230 =
        // 115. The division relies on the herd being above 0.
        const Real killed =
            st(ext(v.herdSize) * (ext(v.predatorKillRate) * dv(ext(v.predators), ext(v.herdSize))));
        v.herdSize = st(ext(v.herdSize) + ext(growth) - ext(killed) - ext(slaughtered));
    }
    if (v.herdSize < 0) v.herdSize = whole(0);

    // Half of the excess over ten predators per animal goes: 500 predators on a herd of 10 become
    // 300.
    if (ext(v.predators) > 10 * ext(v.herdSize))
        v.predators = st(ext(v.predators) - 0.5_x * (ext(v.predators) - 10 * ext(v.herdSize)));
    // Predators never stay at zero: a fresh 500 arrive before the control is applied, so 10
    // percent control leaves 465.
    if (v.predators <= 0) v.predators = whole(500);
    v.predators =
        st(ext(v.predators) - dv(ext(v.predatorControlPercent), 100) * 0.7_x * ext(v.predators));
    s.costs[Cost::PredatorControl] =
        st(ext(v.landArea) * ext(v.predatorControlPercent) * ext(s.prices[Price::PredatorControl]));
    payCost(s, Cost::PredatorControl);
}

} // namespace model

void advanceNature(VillageState& s, RandomSource& random) {
    auto& v = s.values;
    if (v.grainPurchase > 0) {
        v.grainStock = st(ext(v.grainStock) + ext(v.grainPurchase));
        // The cost must be set before payCost, which takes it from capital and adds it to the
        // running purchases.
        s.costs[Cost::Miscellaneous] = st(ext(s.prices[Price::GrainBought]) * ext(v.grainPurchase));
        payCost(s, Cost::Miscellaneous);
    }
    // Uses the vegetation left by last year, before this year's growth.
    v.rainfall = drawRainfall(s, random, s.year);

    // Must follow the rainfall and precede the harvest, which reads the field water supply stored
    // here.
    const Real pasture = balanceWater(s);

    v.vegetationArea = st(ext(v.vegetationArea) + ext(pasture) * 0.1_x * ext(v.vegetationArea));
    // A poorly watered pasture shrinks to its ceiling at once.
    if (ext(v.vegetationArea) > ext(v.vegetationAreaMax) * ext(pasture))
        v.vegetationArea = st(ext(v.vegetationAreaMax) * ext(pasture));
    // Taken after the ceiling: a maximum of 80 at supply 0.29 leaves 23.2, and only the part
    // outside the fields gives fodder.
    v.fodder = st(ext(v.fodderPerArea) * ext(pasture) * (ext(v.vegetationArea) - ext(v.fieldArea)));

    harvestFields(s);
    // Hunger comes before growth, predators and slaughter, so those work on the herd that survived
    // it.
    overgraze(s);
    advanceHerd(s, random);
}

} // namespace kesu
