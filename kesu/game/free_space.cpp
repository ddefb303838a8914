#include "kesu/game/free_space.h"

#include "kesu/game/glue.h"
#include "kesu/screen/screen.h"
#include "platform/machine.h"

namespace kesu {

bool EnoughFreeSpace(std::uint64_t bytes) {
    if (platform::machine().freeSpace() >= bytes) return true;
    ShowMessage(38);
    WaitAnyKey();
    return false;
}

} // namespace kesu
