/*
 * Runs a program on scripted keys in a scratch game folder and reports how it ended. For a full
 * disk the order matters: mount first, since a mount hides what the folder already held, then
 * create the game files, then fill.
 */
#include "tests/faults/game_run.h"

#include "kesu/files/data_files.h"
#include "tests/randomplay/folder_check.h"

#include <fstream>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reliability {

namespace fs = std::filesystem;

GameScratch::GameScratch() {
    fs::create_directory(game());
}

// The scratch folder goes after this, once nothing is mounted in it.
GameScratch::~GameScratch() {
    ::umount2(game().c_str(), MNT_DETACH);
}

bool GameScratch::MountSmallDisk() const {
    return ::mount("tmpfs", game().c_str(), "tmpfs", 0, "size=256k") == 0;
}

void GameScratch::FillDisk() const {
    std::ofstream filler(game() / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Flushing each block brings a full disk into the stream's state, which ends the loop. Without
    // the small mount this would fill the disk under the scratch folder.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
        filler.flush();
    filler.clear();
    filler.close();
    // Empty files need no data block, so they can still use up inodes.
    for (int i = 0; i < 64; ++i)
        std::ofstream(game() / ("inode" + std::to_string(i)));
}

bool RunEnding::exited(int status) const {
    return !killed && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == status;
}

void CopyData(const fs::path& to) {
    for (const char* f : kesu::kDataFiles)
        fs::copy_file(fs::path(KESU_DATA_DIR) / f, to / f, fs::copy_options::overwrite_existing);
}

RunEnding PlayGame(const char* program, const GameScratch& folder, const std::string& keys,
                   const PlayOptions& how) {
    // Keys and errors lie beside the game folder, so a full small disk cannot cut them short.
    testsupport::WriteBytes(folder.keys(), keys);
    Launch launch;
    launch.args = {program,   "--headless", "--keys", folder.keys().string(),
                   "--clock", "08:00:00.00"};
    launch.args.insert(launch.args.end(), how.options.begin(), how.options.end());
    launch.folder = folder.game();
    launch.errors = folder.errors();
    launch.fileSizeLimit = how.fileSizeLimit;
    launch.fileSizeSignal = how.fileSizeSignal;
    RunEnding end;
    // Without killAfter, a hung run is given two minutes.
    end.waitStatus = WaitFor(Spawn(launch),
                             how.killAfter.value_or(std::chrono::milliseconds(120000)), end.killed);
    end.errors = FileBytes(folder.errors());
    return end;
}

} // namespace reliability
