/*
 * Compares free space with the bytes needed; exactly enough passes, and a refusal returns only
 * after a key.
 */
#include "kesu/game/free_space.h"

#include "kesu/screen/keyinput.h"
#include "kesu/screen/messages.h"
#include "platform/machine.h"

namespace kesu {

bool EnoughFreeSpace(std::uint64_t bytes) {
    if (platform::machine().freeSpace() >= bytes) return true;
    ShowMessage(kDiskFullMessage.message);
    ReadAnyKey();
    return false;
}

} // namespace kesu
