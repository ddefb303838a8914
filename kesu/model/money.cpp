/*
 * Moves money and stock together: each operation changes capital and records the same amount as a
 * cost or a revenue. Amounts are formed in extended precision and rounded on storing.
 */
#include "kesu/model/money.h"

#include "kesu/model/extended.h"

namespace kesu {

using namespace model;

// The caller sets costs[k] first; slot 7 is also added to the running sum in slot 8.
void payCost(VillageState& s, int k) {
    s.values.capital = st(ext(s.values.capital) - ext(s.costs[k]));
    if (k == 7) s.costs[8] = st(ext(s.costs[8]) + ext(s.costs[7]));
}

void buyUnits(VillageState& s, int valueIndex, int priceIndex, Real quantity) {
    if (quantity == 0) return;
    Real& value = s.values[valueIndex];
    const Real price = s.prices[priceIndex];
    value = st(ext(value) + ext(quantity));
    s.values.capital = st(ext(s.values.capital) - ext(price) * ext(quantity));
    s.costs[8] = st(ext(s.costs[8]) + ext(price) * ext(quantity));
}

void sellFromStock(VillageState& s, Real quantity, int valueIndex, int priceIndex,
                   int revenueSlot) {
    Real& value = s.values[valueIndex];
    const Real price = s.prices[priceIndex];
    value = st(ext(value) - ext(quantity));
    s.values.capital = st(ext(s.values.capital) + ext(price) * ext(quantity));
    // Overwrites the slot, so a second sale into it leaves only its own amount.
    s.salesRevenue[revenueSlot] = st(ext(price) * ext(quantity));
}

} // namespace kesu
