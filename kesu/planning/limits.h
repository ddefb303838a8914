#pragma once
// The cost limits of the planning dialogues, in 6-byte arithmetic: the count
// times the price, rounded once, compared with the capital. An entry may not
// stop the program, so a product beyond the 6-byte range is decided by its
// sign: a positive one exceeds every capital, a negative one none.
#include <cstdint>

#include "runtime/real.h"

namespace kesu {

// n x price <= capital; met when the product equals the capital exactly.
bool CostWithin(std::int16_t n, Real price, Real capital);
// n x price / 2 <= capital (closing wells costs half the price of building).
bool HalfCostWithin(std::int16_t n, Real price, Real capital);

} // namespace kesu
