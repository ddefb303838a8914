#pragma once
// The scenario file: the starting situation of every new or resumed game.
#include "kesu/model/village_state.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kesu {

inline constexpr const char* kScenarioFileName = "KESU.DAT";

// The layout of the scenario file, read by the game, checked by the data
// checker and written by the converter of its source: the blocks in file
// order, one entry to a line; before each block after the first stands one
// separator line, which the reader passes over.
enum class ScenarioPart { values, ageClasses, prices, indicatorNumbers, indicatorNames };
enum class ScenarioEntry { Real, Integer, Label };

struct ScenarioBlock {
    ScenarioPart part;
    int count;
    ScenarioEntry entry;
    const char* what;           // one entry, in the checker's and converter's messages
    std::string_view separator; // the line the converter writes before the block
};

// A name is the first raw characters of its line, line ends included.
inline constexpr int kIndicatorNameLength = 10;

inline constexpr ScenarioBlock kScenarioBlocks[] = {
    {ScenarioPart::values, ValueBlock::kCount, ScenarioEntry::Real, "value", {}},
    {ScenarioPart::ageClasses, kAgeClasses, ScenarioEntry::Integer, "age class",
     "-- Altersklassen: Kinder, Jugendliche, Erwachsene, Alte"},
    {ScenarioPart::prices, kPrices, ScenarioEntry::Real, "price", "-- Preise 1 bis 18"},
    {ScenarioPart::indicatorNumbers, kIndicators, ScenarioEntry::Integer, "indicator number",
     "-- Kennzahlen: Nummern der Werte"},
    {ScenarioPart::indicatorNames, kIndicators, ScenarioEntry::Label, "indicator name",
     "-- Namen der Kennzahlen, je 10 Zeichen"},
};

// Reads the scenario into `s` and resets what a new game starts from. Stops
// with run-time error 2 when the file is missing, 106 for a bad number and
// 205 for a real too large; a return always means success.
void loadScenario(VillageState& s, const std::filesystem::path& file = kScenarioFileName);
// The same from the file's bytes; errors name the file `name`.
void loadScenario(VillageState& s, std::string bytes, std::string name);

} // namespace kesu
