#pragma once
// The class overview: one self-contained HTML page with a table of the games
// and line charts of each game and of the class together.
#include "kesu/overview/class_csv.h"

#include <string>
#include <vector>

namespace kesu {

// A file the overview left out or read with a caveat, in the page's language.
struct FileWarning {
    std::string file; // UTF-8
    std::string text;
};

struct ReportOptions {
    ReportLanguage language = ReportLanguage::german;
    std::string title;      // UTF-8; empty: "Klassenübersicht kesu" or "Class overview kesu"
    bool classOnly = false; // printing leaves out the pages of the single games
};

// The page: a table (sortable by a click where scripts run; complete without
// them), the charts of inhabitants, herd, harvest, money and rain for the class
// and for each game, the warnings, and a style sheet for A4 print.
std::string classPage(const std::vector<ProtocolGame>& games,
                      const std::vector<FileWarning>& warnings, const ReportOptions& options = {});

} // namespace kesu
