#pragma once
// MORV5.DAT: two head lines and one line per report, DOS text (CR LF after every line,
// nothing after the last). It only ever holds the last game.
#include "morv5/chief_sim.h"
#include "platform/safe_file.h"

#include <filesystem>
#include <string>
#include <vector>

namespace morv5 {

inline constexpr const char* kResultsFileName = "MORV5.DAT";
inline constexpr const char* kResultsTitleLine = "SYSTEMS SIMULATION RESULTS";
inline constexpr const char* kResultsHeadLine =
    "YY DEC INC POP  FOODPY    LAND   LANDC  CROPTH  CROPAL   CLOSS   STOCK   LANDP";
inline constexpr const char* kResultsYearTemplate =
    "## ### ### ### ####.## ####.## ####.## ####.## ####.## ####.## ####.## ####.##";

// The year line for the values of one report.
std::string YearLine(const ReportRow& row);

class ResultsFile {
  public:
    explicit ResultsFile(std::filesystem::path folder = ".");

    // Every write replaces the file as a whole through a fresh file renamed into place,
    // so the file on disk always holds complete lines, even after a crash.
    // One game at a time per folder: true when this program holds MORV5.DAT
    // (held from then until the program ends), false while another game does.
    bool LockResultsFile();
    void CreateResultsFile();
    void WriteYearLine(const ChiefSimState& state);
    void CloseResultsFile();
    // The first yy + 2 lines of the file (fewer if the file was cut short meanwhile).
    std::vector<std::string> ReadResultsTable(int yy) const;

  private:
    void Save() const;

    std::filesystem::path path_;
    std::vector<std::string> lines_;
    platform::FileLock lock_;
};

} // namespace morv5
