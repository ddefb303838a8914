#pragma once
// The decisions file NAME.plan.json that every game of kesu keeps beside its
// protocol: the plan of decisions in force for each year that was run, and
// what else an exact replay needs that a plan does not hold (the times of day
// that seeded the weather, and for each resume the program run's state then).
#include "kesu/model/random.h"
#include "kesu/files/plan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesu {

// A resume keeps its saved game of some 3 KB: thousands fit.
inline constexpr std::size_t kDecisionsFileLimit = 16u << 20;

// NAME followed by ".plan.json".
std::string decisionsFileName(std::string_view playerName);

// A saved game resumed: what the program run held then besides the saved game.
struct Resume {
    int year = 0;                 // the saved game's year
    std::uint32_t randomSeed = 0; // the generator as it stood (0 in a new run)
    Real fertilizerDivisor;       // the model's divisor as it stood (0 in a new run)
    std::string savedGame;        // the saved game's bytes as they were read
};

// The game's last save: its year, the decisions typed after that year ran, and
// a check of the bytes written, so that a resume can tell its own saved game.
struct LastSave {
    int year = 0;
    PlanEntry planned;
    std::string check;
    std::size_t resumesBefore = 0; // the resumes recorded when it was written
};

struct DecisionsFile {
    // The times of day of the two seedings of a new game (rainfall, then
    // temperatures); none when the file was started anew at a resume.
    std::optional<TimeOfDay> clock;
    std::optional<TimeOfDay> temperatureClock; // only when it differs from `clock`
    // The model's fertilizer divisor belongs to the program run: a new game
    // after another one in the same run starts with the other's (0 first).
    Real fertilizerDivisor;
    // Entry i holds the decisions typed before year i + 1 was run, as in a plan;
    // a file started at a resume has empty entries before it.
    Plan plan;
    std::vector<Resume> resumes;
    std::optional<LastSave> lastSave;
};

std::string decisionsFileText(const DecisionsFile& file);
// The file's JSON; on failure `error` says what is wrong with it.
std::optional<DecisionsFile> parseDecisionsFile(std::string_view text, std::string& error);

// "HH:MM:SS.hh".
std::string clockText(const TimeOfDay& time);
// The shortest decimal text that reads back as exactly this real.
std::string realText(Real value);
// 16 hexadecimal digits of a 64-bit FNV-1a hash of the bytes.
std::string bytesCheck(std::string_view bytes);

// The decisions whose typed values would turn `before` into `after`: those
// whose recorded number differs, and any other whose storing still changes
// the state (a grain amount typed again in the dialogue's unit).
PlanEntry changedDecisions(const VillageState& before, const VillageState& after);

} // namespace kesu
