#pragma once
// The columns of a protocol year line, once: the writer, the reader, the
// spreadsheet and the class overview all go through this table.
#include "kesu/model/village_state.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace kesu {

struct ProtocolColumn {
    std::string_view heading; // German, as the spreadsheet and the overview head it
    std::string_view unit;    // empty for counts without a unit
    bool whole;               // int 8; otherwise real 8.0
    long long (*wholeValue)(const VillageState&);
    Real (*realValue)(const VillageState&);
};

// Each field is this wide, one blank between two; a longer number is written
// in full and shifts the rest of the line.
inline constexpr int kProtocolFieldWidth = 8;

inline constexpr std::array<ProtocolColumn, 9> kProtocolColumns = {{
    {"Jahr", "", true, [](const VillageState& s) -> long long { return s.year; }, nullptr},
    {"Einwohner", "", true,
     [](const VillageState& s) -> long long { return s.populationHistory[kStepHistoryYears]; },
     nullptr},
    {"Herde", "Tiere", false, nullptr, [](const VillageState& s) { return s.values.herdSize; }},
    {"Regen", "cm", false, nullptr,
     [](const VillageState& s) { return s.rainfallHistory[kStepHistoryYears]; }},
    {"Pflanzen", "km²", false, nullptr,
     [](const VillageState& s) { return s.values.vegetationArea; }},
    {"Äcker", "km²", false, nullptr, [](const VillageState& s) { return s.values.fieldArea; }},
    {"Brunnen", "", false, nullptr, [](const VillageState& s) { return s.values.wellCount; }},
    {"Geld", "Taler", false, nullptr, [](const VillageState& s) { return s.values.capital; }},
    {"Ernte", "Einheiten", false, nullptr, [](const VillageState& s) { return s.harvestAfter; }},
}};

inline constexpr std::size_t kProtocolColumnCount = kProtocolColumns.size();

// Where the overview and the ending rule find their figures.
enum class ProtocolField : std::size_t {
    year,
    inhabitants,
    herd,
    rain,
    vegetation,
    fields,
    wells,
    money,
    harvest
};

constexpr std::size_t index(ProtocolField f) {
    return static_cast<std::size_t>(f);
}

} // namespace kesu
