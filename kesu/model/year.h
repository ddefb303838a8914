#pragma once
// The yearly step of the village and its sub-steps.
#include "kesu/model/random.h"
#include "kesu/model/village_state.h"

#include <functional>

namespace kesu {

// One year: purchases, diesel order, energy and labour, nature, herd, people,
// market, histories, the year's figures and the end-of-game flags.
void runYear(VillageState& s, RandomSource& random);

// Diesel, machines running, labour, heating material and the field area.
void balanceEnergyAndLabour(VillageState& s);

// Water, pasture, harvest and herd, then people, food and market; year + 1.
void advanceVillage(VillageState& s, RandomSource& random);

// The two halves of advanceVillage.
void advanceNature(VillageState& s, RandomSource& random);
void advancePeople(VillageState& s, RandomSource& random);

// Moves the four 15-year histories on by one year and records this one.
void shiftHistories(VillageState& s, RandomSource& random);

// Zeroes the 28 previous-year reals and the 8 integers of the year record.
void zeroYearRecord(VillageState& s);

// The herd and population histories restarted from this year alone, the herd
// rounded with halves away from zero (a new game's rule, not the yearly step's).
void restartHerdAndPopulationHistory(VillageState& s);

// The model's part of a new game after loadScenario: the climate histories
// seeded from the clock, one runYear with all orders zero, then the herd and
// population histories restarted from this year alone. The shell writes the
// protocol around it and clears gameOver and deepDebtLastYear afterwards.
void runFirstYear(VillageState& s, RandomSource& random,
                  const std::function<TimeOfDay()>& readClock);

} // namespace kesu
