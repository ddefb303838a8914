#include "kesu/game/saved_game.h"

#include "kesu/files/saved_game_file.h"
#include "kesu/game/file_failure.h"
#include "kesu/game/free_space.h"
#include "kesu/game/game_name.h"
#include "kesu/game/clock_time.h"
#include "platform/machine.h"

namespace kesu {

bool endedGameLoaded = false;

bool SaveGame() {
    if (!EnoughFreeSpace(kFreeSpaceForSavedGame)) return false;
    // Written beside the old saved game and renamed over it once complete.
    StopOnFileFailure(writeSavedGame(GameFileName(playerName, ".spl"), Village()),
                      "kesu::SaveGame");
    return true;
}

void KeepGameAfterYear() {
    platform::Machine& machine = platform::machine();
    if (!machine.endsWithoutWarning() || machine.freeSpace() < kFreeSpaceForSavedGame) return;
    (void)writeSavedGame(GameFileName(playerName, ".spl"), Village());
}

bool ReadSavedGame() {
    SavedGameRead read = readSavedGameFile(GameFileName(playerName, ".spl"), Village());
    if (read.result.error == kDamagedSavedGame) return false;
    StopOnFileFailure(read.result, "kesu::ReadSavedGame");
    endedGameLoaded = read.endedGame;
    return true;
}

} // namespace kesu
