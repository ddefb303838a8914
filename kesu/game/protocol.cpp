/*
 * Creates, extends and trims the protocol of the current game. Each function first checks that the
 * game's lock is still held and writes nothing if it is not. File failures stop the program,
 * except a missing protocol, which is created on appending and ignored on trimming.
 */
#include "kesu/game/protocol.h"

#include "kesu/files/file_io.h"
#include "kesu/files/protocol_file.h"
#include "kesu/files/textblock_file.h"
#include "kesu/game/clock_time.h"
#include "kesu/game/file_failure.h"
#include "kesu/game/free_space.h"
#include "kesu/game/game_name.h"
#include "kesu/game/main_menu.h"
#include "runtime/runerror.h"

#include <algorithm>
#include <cstdint>

namespace kesu {

void CreateProtocolFile() {
    if (!GameStillLocked()) return;
    StopOnFileFailure(writeNewProtocol(GameFileName(playerName, ".pkl"), protocolHeaderLines),
                      "kesu::CreateProtocolFile");
}

void AppendProtocolLine() {
    if (!GameStillLocked() || !EnoughFreeSpace(kFreeSpaceForProtocolLine)) return;
    std::string file = GameFileName(playerName, ".pkl");
    FileResult appended = appendYearLine(file, currentVillage());
    // A game begun on a full disk has no protocol yet: give it its header first.
    if (appended.error == kErrorFileNotFound) {
        // The second append's result replaces the first, so only a failure that remains after the
        // header was written stops the program.
        CreateProtocolFile();
        appended = appendYearLine(file, currentVillage());
    }
    StopOnFileFailure(appended, "kesu::AppendProtocolLine");
}

void TrimProtocolToYear() {
    if (!GameStillLocked()) return;
    std::string file = GameFileName(playerName, ".pkl");
    std::string text;
    FileResult read = readWholeFile(file, text, kProtocolSizeLimit);
    if (read.error == kErrorFileNotFound) return;
    StopOnFileFailure(read, "kesu::TrimProtocolToYear");
    std::string kept = protocolUpToYear(text, currentVillage().year);
    // Equal sizes mean that no line was cut, so the file is left untouched.
    if (kept.size() == text.size()) return;
    // Room is needed for the whole kept text, but never less than 2048 bytes: 5000 kept bytes ask
    // for 5000, 600 ask for 2048.
    if (!EnoughFreeSpace(std::max<std::uint64_t>(kFreeSpaceForNewProtocol, kept.size()))) return;
    StopOnFileFailure(replaceFile(file, kept), "kesu::TrimProtocolToYear");
}

} // namespace kesu
