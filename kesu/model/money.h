#pragma once
// The money and stock operations shared by every step of the year.
#include "kesu/model/village_state.h"

namespace kesu {

// capital := capital - costs[k]; for k = 7 also costs[8] := costs[8] + costs[7].
void payCost(VillageState& s, int k);

// values[valueIndex] += quantity; capital -= price x quantity; costs[8] += price x quantity.
void buyUnits(VillageState& s, int valueIndex, int priceIndex, Real quantity);

// values[valueIndex] -= quantity; capital += price x quantity;
// salesRevenue[revenueSlot] := price x quantity.
void sellFromStock(VillageState& s, Real quantity, int valueIndex, int priceIndex, int revenueSlot);

} // namespace kesu
