#include "kesu/model/village.h"

namespace kesu {

VillageState& Village() {
    static VillageState state;
    return state;
}

RandomSource& VillageRandom() {
    static RandomSource random;
    return random;
}

} // namespace kesu
