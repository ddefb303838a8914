#pragma once
// The overview's part of the decisions files: for each game that has one, a
// table of its decisions by year, and the weather each game was played with,
// so that a teacher sees why a village fared as it did and whether two games
// can be compared.
#include "kesu/overview/class_csv.h"
#include "kesu/files/decisions_file.h"

#include <optional>
#include <string>
#include <vector>

namespace kesu {

// The time of day that seeded the game's weather, "HH:MM:SS.hh"; empty when
// the game has no decisions file or its file begins at a resume.
std::string gameWeather(const ProtocolGame& game);

// "Wetter" / "Weather": the heading of the class table's column.
const char* weatherHeading(bool english);

// Under the class table: whether the games with a known weather shared it.
std::string weatherSummary(const std::vector<ProtocolGame>& games, bool english);

// A game's decisions by year: a row for each year run, a column for each
// decision it ever changed; a changed value is marked, a standing one carried
// on, a one-off order shown only in its year. Empty without a decisions file.
std::string decisionsTable(const ProtocolGame& game, bool english);

} // namespace kesu
