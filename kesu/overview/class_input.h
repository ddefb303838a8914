#pragma once
// What the overview reads: protocols (NAME.pkl), the students' exports (a zip
// of NAME.pkl, NAME.spl and manifest.json) and zips of either, from files and
// folders. Games are told apart by what the files say (student, date, file);
// the same game given twice counts once, with a warning.
#include "kesu/overview/class_page.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kesu {

struct InputWarning {
    std::string file; // UTF-8, as given
    std::string english, german;
};

class ClassInput {
  public:
    // A file, or every .pkl and .zip file of a folder (in name order).
    void readPath(const std::filesystem::path& path);
    // A file's contents; `shown` names it in warnings and, where games share a
    // name, in the table.
    void readBytes(const std::string& shown, std::string bytes);

    // The games in the order read, each under a name no other game has.
    std::vector<ProtocolGame> games() const;
    const std::vector<InputWarning>& warnings() const { return warnings_; }
    // Every file opened, as named, for outputs to keep clear of.
    const std::vector<std::filesystem::path>& files() const { return files_; }
    std::vector<FileWarning> warnings(ReportLanguage language) const;
    // English when every protocol read has an English header (its column
    // headings begin with "Year"), else German.
    ReportLanguage language() const;

  private:
    struct Export {
        std::string student, date; // from its manifest; may be empty
    };
    struct StudentGame {
        std::string name, student, date, shownAs;
        std::vector<ProtocolYear> years;
        bool english = false;
        std::optional<kesu::DecisionsFile> decisions = std::nullopt;
    };

    void readFile(const std::filesystem::path& path);
    void readZip(const std::string& shown, const std::string& bytes, int depth);
    void readProtocol(const std::string& shown, const std::string& stem, std::string bytes,
                      const Export& from);
    // The decisions file beside a protocol (NAME.plan.json), for the game last read.
    void readDecisions(const std::string& shown, const std::string& bytes);
    void warnOffChart(const std::string& shown, const std::vector<ProtocolYear>& years);
    void warn(const std::string& file, std::string english, std::string german);
    void leaveOut(const std::string& file, const std::string& english, const std::string& german);

    std::vector<StudentGame> games_;
    std::vector<InputWarning> warnings_;
    std::vector<std::filesystem::path> files_;
    // A game's name and its protocol's bytes, to the first file that held them.
    std::unordered_map<std::string, std::string> seen_;
    // What all the zips read may unpack together: a class of 1000 games needs 4 MB.
    std::size_t unpackedBudget_ = 64 * 1024 * 1024;
};

// The header line whose first word is "Year" marks an English protocol.
bool englishProtocolHeader(std::string_view protocol);

} // namespace kesu
