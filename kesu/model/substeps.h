#pragma once
// The pieces of the yearly step, in the order runYear calls them. Each is one
// rule of the year; they are public so that each can be checked on its own.
#include "kesu/model/random.h"
#include "kesu/model/village_state.h"

namespace kesu::model {

// runYear
void takeSnapshot(VillageState& s);
void buildOrCloseWells(VillageState& s);
void orderDiesel(VillageState& s);
void recordYear(VillageState& s);
void checkDebt(VillageState& s);
void checkEnd(VillageState& s);

// balanceEnergyAndLabour
void collectHeatingMaterial(VillageState& s);

// advanceNature; balanceWater returns the pasture supply (0..1).
Real balanceWater(VillageState& s);
void setFertilizerDivisor(VillageState& s, Real sum);
void harvestFields(VillageState& s);
void overgraze(VillageState& s);
void advanceHerd(VillageState& s, RandomSource& random);

// advancePeople; feedPeople returns the grain need left unmet.
void ageVillagers(VillageState& s);
Real feedPeople(VillageState& s);
void sellProduce(VillageState& s, Real grainNeed);

} // namespace kesu::model
