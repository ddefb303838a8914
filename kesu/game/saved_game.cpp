/*
 * Writes and reads the current game's saved file. Both ways of saving call RecordSave only after
 * the write succeeded, so the decisions file never notes a save that failed.
 */
#include "kesu/game/saved_game.h"

#include "kesu/files/saved_game_file.h"
#include "kesu/game/file_failure.h"
#include "kesu/game/free_space.h"
#include "kesu/game/game_name.h"
#include "kesu/game/main_menu.h"
#include "kesu/game/clock_time.h"
#include "kesu/game/decisions_record.h"
#include "platform/machine.h"

namespace kesu {

bool endedGameLoaded = false;
bool decisionsFileRestarted = false;

bool SaveGame() {
    if (!GameStillLocked() || !EnoughFreeSpace(kFreeSpaceForSavedGame)) return false;
    // Written beside the old saved game and renamed over it once complete.
    StopOnFileFailure(writeSavedGame(GameFileName(playerName, ".spl"), currentVillage()),
                      "kesu::SaveGame");
    RecordSave();
    return true;
}

void KeepGameAfterYear() {
    platform::Machine& machine = platform::machine();
    // Uses the silent lock check and reads the free space directly, since GameStillLocked and
    // EnoughFreeSpace would put messages on the screen.
    if (!machine.endsWithoutWarning() || !GameLockKept() ||
        machine.freeSpace() < kFreeSpaceForSavedGame)
        return;
    if (writeSavedGame(GameFileName(playerName, ".spl"), currentVillage()).ok()) RecordSave();
}

bool ReadSavedGame() {
    SavedGameRead read = readSavedGameFile(GameFileName(playerName, ".spl"), currentVillage());
    // Damage is sorted out before the general failure check, so the caller can refuse the game and
    // the program goes on.
    if (read.result.error == kDamagedSavedGame) return false;
    StopOnFileFailure(read.result, "kesu::ReadSavedGame");
    endedGameLoaded = read.endedGame;
    return true;
}

} // namespace kesu
