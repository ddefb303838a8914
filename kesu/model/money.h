#pragma once
// The money and stock operations shared by every step of the year. They are
// used a few dozen times a year: inline, so that the step's extended values
// need not leave the registers around a call.
#include "kesu/model/extended.h"
#include "kesu/model/village_state.h"

namespace kesu {

// capital := capital - costs[k]; for k = 7 also costs[8] := costs[8] + costs[7].
inline void payCost(VillageState& s, int k) {
    s.values.capital = model::st(ext(s.values.capital) - ext(s.costs[k]));
    if (k == 7) s.costs[8] = model::st(ext(s.costs[8]) + ext(s.costs[7]));
}

// values[valueIndex] += quantity; capital -= price x quantity; costs[8] += price x quantity.
// A quantity of 0 changes nothing.
inline void buyUnits(VillageState& s, int valueIndex, int priceIndex, Real quantity) {
    if (quantity == 0) return;
    Real& value = s.values[valueIndex];
    const Real price = s.prices[priceIndex];
    value = model::st(ext(value) + ext(quantity));
    s.values.capital = model::st(ext(s.values.capital) - ext(price) * ext(quantity));
    s.costs[8] = model::st(ext(s.costs[8]) + ext(price) * ext(quantity));
}

// values[valueIndex] -= quantity; capital += price x quantity;
// salesRevenue[revenueSlot] := price x quantity (replaced, not added).
inline void sellFromStock(VillageState& s, Real quantity, int valueIndex, int priceIndex,
                          int revenueSlot) {
    Real& value = s.values[valueIndex];
    const Real price = s.prices[priceIndex];
    value = model::st(ext(value) - ext(quantity));
    s.values.capital = model::st(ext(s.values.capital) + ext(price) * ext(quantity));
    s.salesRevenue[revenueSlot] = model::st(ext(price) * ext(quantity));
}

} // namespace kesu
