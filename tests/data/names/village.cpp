#include "village.h"

namespace kesu {

int rain = 0; // a variable beside the enumerator Rain

void runYear() {
    int drought = 0; // a local: it never meets the enumerator of another file
    rain += drought + yearCount;
}

} // namespace kesu
