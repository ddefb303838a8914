#include "village.h"

namespace kesu {

int rain = 0; // another file's variable: Weather::Rain is always read qualified

void runYear() {
    int drought = 0; // a local: it never meets the names of another file
    rain += drought + yearCount;
}

} // namespace kesu
