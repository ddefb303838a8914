#pragma once
// The protocols as one spreadsheet: UTF-8, a comma between fields, a decimal
// point, one header line, one row per year with the game's name first.
#include "kesu/files/protocol_file.h"
#include "kesu/files/decisions_file.h"

#include <optional>

#include <string>
#include <vector>

namespace kesu {

struct ProtocolGame {
    std::string name; // UTF-8
    std::vector<ProtocolYear> years;
    std::optional<kesu::DecisionsFile> decisions = std::nullopt; // its NAME.plan.json, if any
};

enum class ReportLanguage { german, english };

// How a spreadsheet program reads the file: plain (comma, decimal point) or
// as German spreadsheet programs open it directly (a UTF-8 byte-order mark,
// semicolons, decimal commas).
enum class CsvFormat { plain, excel };

// "Spiel" ("Game") and the headings of the protocol columns, then the rows;
// each value is the protocol's own text (with a decimal comma in excel format).
std::string classCsv(const std::vector<ProtocolGame>& games,
                     ReportLanguage language = ReportLanguage::german,
                     CsvFormat format = CsvFormat::plain);

// A field quoted when it holds the separator, a quote or a line end, and led
// by an apostrophe when it would begin a formula (=, +, -, @, a tab, a CR)
// and is no figure.
std::string csvField(const std::string& text, char separator = ',');

// `bytes` with every byte that is not part of valid UTF-8 read as code page
// 437, as the old program's files would hold it.
std::string utf8Name(const std::string& bytes);

} // namespace kesu
