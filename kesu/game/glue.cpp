/*
 * Passes the shell's small requests on to the machine. An extended key arrives as two reads, so
 * its second half is taken here, not by the next prompt.
 */
#include "kesu/game/glue.h"

#include "platform/keys.h"
#include "platform/machine.h"

namespace kesu {

void WaitAnyKey() {
    if (platform::machine().readKey() == platform::kKeyExtended) platform::machine().readKey();
}

void SoundBell(int times) {
    for (int i = 0; i < times; ++i) platform::machine().bell();
}

void ClearCurrentWindow() { platform::machine().graphics().clearViewport(); }

void DrawTextAt(int x, int y, std::string_view text) {
    platform::machine().graphics().outTextXY(x, y, text);
}

} // namespace kesu
