/*
 * Connects the element numbers of the value block with its named members through a table of member
 * pointers, so that access by number and by name reaches the same storage. The table's order is
 * the file order, so moving an entry changes which value a number means. Both index operators read
 * the same table and differ only in constness.
 */
#include "kesu/model/village_state.h"

#include <cassert>

namespace kesu {

namespace {

using Member = Real ValueBlock::*;

// File order of the value block.
constexpr Member kMembers[ValueBlock::kCount] = {
    &ValueBlock::rainfall,
    &ValueBlock::vegetationArea,
    &ValueBlock::vegetationAreaMax,
    &ValueBlock::landArea,
    &ValueBlock::groundwaterPercent,
    &ValueBlock::wellCount,
    &ValueBlock::herdSize,
    &ValueBlock::fodder,
    &ValueBlock::animalSalesPlanned,
    &ValueBlock::spare10,
    &ValueBlock::predators,
    &ValueBlock::capital,
    &ValueBlock::predatorControlPercent,
    &ValueBlock::healthCarePercent,
    &ValueBlock::meatStock,
    &ValueBlock::population,
    &ValueBlock::birthRateBase,
    &ValueBlock::predatorGrowthRate,
    &ValueBlock::predatorKillRate,
    &ValueBlock::slaughterRate,
    &ValueBlock::fieldArea,
    &ValueBlock::harvest,
    &ValueBlock::fieldWellCount,
    &ValueBlock::grainStock,
    &ValueBlock::meatShare,
    &ValueBlock::dieselStock,
    &ValueBlock::spare27,
    &ValueBlock::grainStoreUnits,
    &ValueBlock::meatStoreUnits,
    &ValueBlock::tractors,
    &ValueBlock::grainStoreUnitsHeated,
    &ValueBlock::meatStoreUnitsHeated,
    &ValueBlock::motorPumps,
    &ValueBlock::dieselDemand,
    &ValueBlock::dieselOrder,
    &ValueBlock::meatSalesPlanned,
    &ValueBlock::grainSalesPlanned,
    &ValueBlock::meatProduced,
    &ValueBlock::tractorHerdShare,
    &ValueBlock::familyPlanningEffect,
    &ValueBlock::starvedCount,
    &ValueBlock::priceLevel,
    &ValueBlock::grainPurchase,
    &ValueBlock::groundwaterLossRate,
    &ValueBlock::rainfallBase,
    &ValueBlock::fodderPerArea,
    &ValueBlock::groundwaterOutflow,
    &ValueBlock::familyPlanning,
    &ValueBlock::meatShareTarget,
    &ValueBlock::pastureWaterSupply,
    &ValueBlock::fieldWaterSupply,
    &ValueBlock::youthEmigration,
    &ValueBlock::fertilizer,
};

// Holds as long as the block consists of kCount reals and nothing else, without padding.
static_assert(sizeof(ValueBlock) == ValueBlock::kCount * sizeof(Real));

} // namespace

// Numbers start at 1 and the table at 0: k = 7 reads entry 6, herdSize. The range is checked by
// assert alone, which vanishes when NDEBUG is defined, so callers must keep k within 1 to kCount.
Real& ValueBlock::operator[](int k) noexcept {
    assert(k >= 1 && k <= kCount);
    return this->*kMembers[k - 1];
}

const Real& ValueBlock::operator[](int k) const noexcept {
    assert(k >= 1 && k <= kCount);
    return this->*kMembers[k - 1];
}

} // namespace kesu
