#include "kesu/game/protocol.h"

#include "kesu/files/protocol_file.h"
#include "kesu/game/file_failure.h"
#include "kesu/game/free_space.h"
#include "kesu/game/game_name.h"
#include "kesu/game/village.h"
#include "kesu/screen/textblocks.h"
#include "runtime/runerror.h"

namespace kesu {

void CreateProtocolFile() {
    StopOnFileFailure(createProtocolFile(GameFileName(playerName, ".pkl"), protocolHeader),
                      "kesu::CreateProtocolFile");
}

void AppendProtocolLine() {
    if (!EnoughFreeSpace(kFreeSpaceForProtocolLine)) return;
    std::string file = GameFileName(playerName, ".pkl");
    FileResult appended = appendProtocolLine(file, Village());
    // A game begun on a full disk has no protocol yet: give it its header first.
    if (appended.error == kErrorFileNotFound) {
        CreateProtocolFile();
        appended = appendProtocolLine(file, Village());
    }
    StopOnFileFailure(appended, "kesu::AppendProtocolLine");
}

} // namespace kesu
