#include "kesu/game/saved_game.h"

#include "kesu/files/saved_game_file.h"
#include "kesu/game/free_space.h"
#include "kesu/game/game_name.h"
#include "kesu/game/village.h"

#include <filesystem>

namespace kesu {

bool endedGameLoaded = false;

void SaveGame() {
    if (!EnoughFreeSpace(kFreeSpaceForSavedGame)) return;
    std::string file = GameFileName(playerName, ".spl");
    std::string fresh = file + ".new";
    writeSavedGame(fresh, Village());
    std::filesystem::rename(fresh, file);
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
