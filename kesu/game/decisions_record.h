#pragma once
// The decisions file of the game in progress (`playerName`.plan.json): kept in
// memory and written whole after every year and save, so that a write that
// failed is made good by the next one. It never stops the game.
#include "kesu/model/random.h"
#include "runtime/real.h"

#include <vector>

namespace kesu {

// A new game: the times of day its two seedings read and the program run's
// fertilizer divisor before it. Replaces the file.
void StartDecisionsRecord(const std::vector<TimeOfDay>& seedings, Real fertilizerDivisor);

// Around the year's step: the decisions in force are noted before it, and
// recorded for that year after it (the years after it dropped).
void NoteYearDecisions();
void RecordYearDecisions();

// After the saved game was written from the village state.
void RecordSave();

// A saved game resumed: the generator and the divisor as they stood before
// it was read. The file keeps the years up to the saved year when it is the
// file of this saved game; otherwise it starts anew at that year, and true
// is returned so that the player is told once.
bool ResumeDecisionsRecord(std::uint32_t randomSeed, Real fertilizerDivisor);

} // namespace kesu
