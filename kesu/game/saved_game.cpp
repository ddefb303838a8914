#include "kesu/game/saved_game.h"

#include "kesu/files/saved_game_file.h"
#include "kesu/game/free_space.h"
#include "kesu/game/game_name.h"
#include "kesu/game/village.h"
#include "runtime/runerror.h"

#include <filesystem>
#include <system_error>

namespace kesu {

bool endedGameLoaded = false;

void SaveGame() {
    if (!EnoughFreeSpace(kFreeSpaceForSavedGame)) return;
    std::string file = GameFileName(playerName, ".spl");
    // The new game is written completely beside the old one before it replaces it.
    std::string fresh = file + ".new";
    std::error_code ignored;
    try {
        writeSavedGame(fresh, Village());
    } catch (...) {
        std::filesystem::remove(fresh, ignored);
        throw;
    }
    std::error_code failed;
    std::filesystem::rename(fresh, file, failed);
    if (failed) {
        std::filesystem::remove(fresh, ignored);
        runError(failed.value(), "kesu::SaveGame");
    }
}

bool ReadSavedGame() {
    VillageState read = Village();
    bool ended = false;
    if (!readSavedGame(GameFileName(playerName, ".spl"), read, ended)) return false;
    Village() = read;
    endedGameLoaded = ended;
    return true;
}

} // namespace kesu
