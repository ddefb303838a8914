#pragma once
// kesu-sim --replay: a game played again from its decisions file, writing the
// protocol and the saved game as the game wrote them; with a year to branch
// at, the years after it go on with other decisions.
#include "kesu/sim/batch.h"
#include "kesu/files/decisions_file.h"

#include <optional>

namespace kesu::sim {

struct ReplaySettings {
    std::filesystem::path scenario;
    DecisionsFile decisions;
    std::string name;
    std::filesystem::path out;
    ProtocolHeader header;
    // What if: from this year on the game's decisions give way to `changes`,
    // whose entry 1 holds the decisions for this year (as a plan's entry N).
    std::optional<int> fromYear;
    Plan changes;
    std::optional<int> years; // what if: the years after the first; else the game's
};

struct ReplayResult {
    GameResult game;
    // The saved game was written from the game's last save and its bytes
    // match the check the game recorded (always true without a last save).
    bool savedGameMatches = true;
    // The years the file vouches for start after this one (0: from the start).
    int startsAfter = 0;
};

// Plays the decisions again and writes out/NAME.pkl and out/NAME.spl under the
// game's lock. `error` is set for a file that cannot be written or decisions
// that cannot be replayed (a resume the years never reach, a saved game that
// does not read).
ReplayResult replayGame(const ReplaySettings& settings, std::string& error);

// The decisions file's name without ".plan.json" (or its extension).
std::string replayedName(const std::filesystem::path& decisionsFile);

} // namespace kesu::sim
