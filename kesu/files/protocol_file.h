#pragma once
// The protocol: 10 header lines, then one line of key figures per year.
#include "kesu/files/file_error.h"
#include "kesu/model/village_state.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kesu {

using ProtocolHeader = std::array<std::string, 10>;

// playerName followed by ".pkl".
std::filesystem::path protocolFileName(std::string_view playerName);

// Creates the file anew (an existing one is replaced only once the new one is
// complete) with the header lines, each as given, each ended by CR LF.
FileResult writeNewProtocol(const std::filesystem::path& file, const ProtocolHeader& header);

// The columns of a year line, in order: each a field of kProtocolFieldWidth
// characters, one blank between them; a longer number is written in full.
struct ProtocolColumn {
    std::string_view name;    // as the README lists them
    std::string_view heading; // German, for the spreadsheet and the class overview
    std::string_view unit;    // German; empty for a count
    std::string_view headingEnglish, unitEnglish; // the same in English
    bool whole;                                   // int text; else real text without decimals
    Real (*value)(const VillageState&);           // a whole column's value is a whole number
};
inline constexpr int kProtocolFieldWidth = 8;
inline constexpr std::array<ProtocolColumn, 9> kProtocolColumns{{
    {"year", "Jahr", "", "Year", "", true, [](const VillageState& s) { return Real(s.year); }},
    {"inhabitants", "Einwohner", "", "People", "", true,
     [](const VillageState& s) { return Real(s.populationHistory[kStepHistoryYears]); }},
    {"herd", "Herde", "Tiere", "Herd", "animals", false,
     [](const VillageState& s) { return s.values.herdSize; }},
    {"rain", "Regen", "cm", "Rain", "cm", false,
     [](const VillageState& s) { return s.rainfallHistory[kStepHistoryYears]; }},
    {"vegetation", "Pflanzen", "km²", "Plants", "km²", false,
     [](const VillageState& s) { return s.values.vegetationArea; }},
    {"fields", "Äcker", "km²", "Fields", "km²", false,
     [](const VillageState& s) { return s.values.fieldArea; }},
    {"wells", "Brunnen", "", "Wells", "", false,
     [](const VillageState& s) { return s.values.wellCount; }},
    {"money", "Geld", "Taler", "Money", "talers", false,
     [](const VillageState& s) { return s.values.capital; }},
    {"harvest", "Ernte", "Einheiten", "Harvest", "units", false,
     [](const VillageState& s) { return s.harvestAfter; }},
}};
inline constexpr std::size_t kProtocolColumnCount = kProtocolColumns.size();

// The columns by name, for the readers of protocols.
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

// The first character of column k (from 0) in a year line, counted from 1.
constexpr int protocolColumnStart(std::size_t k) {
    return 1 + static_cast<int>(k) * (kProtocolFieldWidth + 1);
}

// One column's field of the year line.
std::string protocolFieldText(const VillageState& s, const ProtocolColumn& column);

// The year line without its line end.
std::string protocolLine(const VillageState& s);

// Appends the year line and CR LF to an existing protocol (error 2 if there is none).
FileResult appendYearLine(const std::filesystem::path& file, const VillageState& s);

// One year line read back: each field's text as written (without the blanks)
// and its value.
struct ProtocolYear {
    std::array<std::string, kProtocolColumnCount> texts;
    std::array<double, kProtocolColumnCount> values{};

    double value(ProtocolField f) const { return values[index(f)]; }
    const std::string& textOf(ProtocolField f) const { return texts[index(f)]; }
};

enum class ProtocolFault { noFault, shortHeader, noYear, badLine };

struct ProtocolContents {
    std::vector<ProtocolYear> years; // empty unless fault is noFault
    ProtocolFault fault = ProtocolFault::noFault;
    int faultLine = 0; // the line of badLine; the lines read for shortHeader
    // Years that came again (a game resumed from an older save): the later
    // lines replaced the earlier ones from that year on.
    std::vector<long long> replayedYears;
};

// Reads a protocol as the game writes it: 10 header lines, then year lines of
// nine whole numbers separated by blanks. Empty lines at the end are passed over.
ProtocolContents readProtocol(std::string bytes);

// Years up to 32767 at 82 bytes a line, and the header.
inline constexpr std::size_t kProtocolSizeLimit = 4 * 1024 * 1024;

// The protocol text without its year lines for years after `year`: the lines
// of a game played on past its last save and never saved again (a power cut, a
// killed program). The header and every other line stay byte for byte.
std::string protocolUpToYear(std::string_view text, int year);

} // namespace kesu
