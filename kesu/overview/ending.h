#pragma once
// How a game ended, told from the village state (kesu-sim) or from its
// protocol alone (kesu-report), with the same names in both.
#include "kesu/files/protocol_file.h"
#include "kesu/model/village_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace kesu {

enum class Ending { running, abandoned, bankrupt, runtimeError };

// The game's own flags: the year just run set gameOver, and the shell tells
// the endings apart by the inhabitants left.
Ending endingOf(const VillageState& s);

// The same from the year lines: fewer than 13 inhabitants in the last line,
// or the money below -1,000,000 in the last two lines, of consecutive years.
// A money of exactly -1000000 in the protocol may stand for a little more or
// a little less: it counts as not in deep debt.
Ending endingOf(const std::vector<ProtocolYear>& years);

// "still running", "starved out", "deep debt", "run-time error" (kesu-sim's summary).
std::string_view endingName(Ending e);
// "läuft noch", "Dorf verlassen", "pleite", "Laufzeitfehler" (the overview page).
std::string_view endingNameGerman(Ending e);

} // namespace kesu
