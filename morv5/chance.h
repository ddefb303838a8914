#pragma once
// The chance numbers of the village: one 32-bit seed that starts with all bits set and is
// never reseeded, so every run of the program meets the same sequence.
#include <cstdint>

namespace morv5 {

struct ChanceState {
    std::uint32_t seed = 0xFFFFFFFFu;
};

// Next number in [0, 1): the exact quotient of the upper 31 bits of the new seed by 2^31
// (a double holds it exactly; it is not rounded to a 32-bit float).
double RandomUnit(ChanceState& chance);

} // namespace morv5
