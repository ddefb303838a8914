#include "morv5/chance.h"

namespace morv5 {

double RandomUnit(ChanceState& chance) {
    chance.seed = chance.seed * 134775813u + 1u; // unsigned arithmetic wraps mod 2^32
    return static_cast<double>(chance.seed >> 1) / 2147483648.0;
}

} // namespace morv5
