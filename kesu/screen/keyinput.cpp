/*
 * Takes keys from the machine so that both codes of an extended key are consumed together.
 */
#include "kesu/screen/keyinput.h"

#include "platform/keys.h"
#include "platform/machine.h"

namespace kesu {

char ReadPlainKey() {
    platform::Machine& m = platform::machine();
    for (;;) {
        const std::uint8_t key = m.readKey();
        if (key != platform::kKeyExtended) return static_cast<char>(key);
        // Left unread, the second code would come back as a plain key, 72 as the letter H.
        m.readKey();
    }
}

void ReadAnyKey() {
    platform::Machine& m = platform::machine();
    if (m.readKey() == platform::kKeyExtended) m.readKey();
}

} // namespace kesu
