#pragma once
// The money and stock operations shared by every step of the year. They are
// used a few dozen times a year: inline, so that the step's extended values
// need not leave the registers around a call.
#include "kesu/model/extended.h"
#include "kesu/model/village_state.h"

namespace kesu {

// capital := capital - costs[k]; a miscellaneous cost also counts as a purchase.
inline void payCost(VillageState& s, Cost k) {
    s.values.capital = model::st(ext(s.values.capital) - ext(s.costs[k]));
    if (k == Cost::Miscellaneous)
        s.costs[Cost::PurchasesRunning] =
            model::st(ext(s.costs[Cost::PurchasesRunning]) + ext(s.costs[Cost::Miscellaneous]));
}

// value += quantity; capital -= price x quantity; the purchases grow by as much.
// A quantity of 0 changes nothing.
inline void buyUnits(VillageState& s, ValueOf valueIndex, Price priceIndex, Real quantity) {
    if (quantity == 0) return;
    Real& value = s.values.*valueIndex;
    const Real price = s.prices[priceIndex];
    Real& purchases = s.costs[Cost::PurchasesRunning];
    value = model::st(ext(value) + ext(quantity));
    s.values.capital = model::st(ext(s.values.capital) - ext(price) * ext(quantity));
    purchases = model::st(ext(purchases) + ext(price) * ext(quantity));
}

// value -= quantity; capital += price x quantity; the revenue of its kind
// becomes price x quantity (replaced, not added).
inline void sellFromStock(VillageState& s, Real quantity, ValueOf valueIndex, Price priceIndex,
                          Revenue revenueSlot) {
    Real& value = s.values.*valueIndex;
    const Real price = s.prices[priceIndex];
    value = model::st(ext(value) - ext(quantity));
    s.values.capital = model::st(ext(s.values.capital) + ext(price) * ext(quantity));
    s.salesRevenue[revenueSlot] = model::st(ext(price) * ext(quantity));
}

} // namespace kesu
