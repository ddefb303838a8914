#pragma once
// kesu-report's options and operands, read by the programs' command-line layer.
#include "kesu/overview/class_csv.h"
#include "kesu/overview/class_page.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kesu {

struct ReportArguments {
    std::string out, csv; // empty: not given
    std::optional<ReportLanguage> language;
    CsvFormat csvFormat = CsvFormat::plain;
    ReportOptions options; // the title and --class-only; the language is chosen later
    std::vector<std::filesystem::path> inputs;
    std::string shown; // "--help" or "--version" when asked for; nothing else is read then
};

// "--name VALUE" or "--name=VALUE"; the files and folders anywhere, and all
// after "--". A fault throws platform::CommandLineError with the message shown
// after "kesu-report: ".
ReportArguments readReportArguments(const std::vector<std::string>& arguments);

} // namespace kesu
