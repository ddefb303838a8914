#include "kesu/game/protocol.h"

#include "kesu/files/protocol_file.h"
#include "kesu/game/free_space.h"
#include "kesu/game/game_name.h"
#include "platform/files.h"
#include "kesu/game/village.h"
#include "kesu/screen/textblocks.h"

namespace kesu {

void CreateProtocolFile() {
    createProtocolFile(GameFileName(playerName, ".pkl"), protocolHeader);
}

void AppendProtocolLine() {
    if (!EnoughFreeSpace(kFreeSpaceForProtocolLine)) return;
    std::string file = GameFileName(playerName, ".pkl");
    // A game begun on a full disk has no protocol yet: give it its header first.
    if (platform::fileAttributes(file) == platform::kFileNotFound) createProtocolFile(file, protocolHeader);
    appendProtocolLine(file, Village());
}

} // namespace kesu
