// The program's village lives in the game shell; the dialogue tests and the
// benchmark run without the shell and bring their own.
#include "kesu/planning/planning_bridge.h"

namespace kesu {

VillageState& Village() {
    static VillageState village;
    return village;
}

} // namespace kesu
