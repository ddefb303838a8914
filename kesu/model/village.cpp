/*
 * Holds one village and one random source, each created on first use.
 */
#include "kesu/model/village.h"

namespace kesu {

VillageState& currentVillage() {
    static VillageState state;
    return state;
}

RandomSource& villageRandom() {
    static RandomSource random;
    return random;
}

} // namespace kesu
