#include "kesu/model/village.h"

namespace kesu {

VillageState& Village() {
    static VillageState village;
    return village;
}

RandomSource& VillageRandom() {
    static RandomSource random;
    return random;
}

} // namespace kesu
