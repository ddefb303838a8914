#pragma once
// Playing kesu or morv5 headless in a scratch game folder, for the tests of
// what a program leaves behind after faults.
#include "tests/support/support.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

// A fresh folder holding the game folder, removed (and unmounted) afterwards.
class GameScratch {
  public:
    GameScratch();
    ~GameScratch();
    std::filesystem::path game() const { return scratch_ / "game"; }
    std::filesystem::path errors() const { return scratch_ / "errors.txt"; }
    std::filesystem::path keys() const { return scratch_ / "keys.txt"; }

    // Makes the game folder a small file system of its own; false where the
    // machine does not allow it (not root, no mount rights).
    bool MountSmallDisk() const;
    // Fills the game folder's file system to the last byte and inode.
    void FillDisk() const;

  private:
    testsupport::ScratchFolder scratch_{"faults"};
};

struct RunEnding {
    int waitStatus = 0;
    bool killed = false;
    std::string errors;
    bool exited(int status) const;
};

// The shipped KESU.* files into `to`.
void CopyData(const std::filesystem::path& to);

struct PlayOptions {
    std::vector<std::string> options;  // after --headless --keys FILE --clock 08:00:00.00
    std::optional<long> fileSizeLimit; // of every file the program writes
    bool fileSizeSignal = false;       // killed by SIGXFSZ instead of a failing write
    std::optional<std::chrono::milliseconds> killAfter; // kill -9 after this long
};

RunEnding PlayGame(const char* program, const GameScratch& folder, const std::string& keys,
                   const PlayOptions& how = {});

} // namespace reliability
