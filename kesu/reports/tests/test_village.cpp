#include "kesu/reports/charts.h"
#include "kesu/reports/tests/chart_fixture.h"

namespace kesu {

namespace test {
VillageState& TestVillage() {
    static VillageState village;
    return village;
}
} // namespace test

// In the program the game shell keeps the village; here the tests do.
VillageState& Village() {
    return test::TestVillage();
}

} // namespace kesu
