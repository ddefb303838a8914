#pragma once
// The scenario file: the starting situation of every new or resumed game.
#include "kesu/model/village_state.h"

#include <filesystem>

namespace kesu {

inline constexpr const char* kScenarioFileName = "KESU.DAT";

// Reads the scenario into `s` and resets what a new game starts from. Stops
// with run-time error 2 when the file is missing, 106 for a bad number and
// 205 for a real too large; a return always means success.
void loadScenario(VillageState& s, const std::filesystem::path& file = kScenarioFileName);

} // namespace kesu
