/*
 * Inspects the folder a game program leaves behind and describes what is damaged, line by line.
 * The two entry points, one for each program, first look for leftover temporary and lock files,
 * then take each file's bytes whole and test their form. The helpers append to a vector that the
 * entry point owns, so one bad file does not keep the others from being checked. Removing
 * leftovers is the one step here that changes a folder, and it belongs after a killed run has been
 * judged.
 */
#include "tests/randomplay/folder_check.h"

#include "kesu/files/saved_game_file.h"
#include "kesu/files/decisions_file.h"
#include "morv5/results_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace reliability {

namespace fs = std::filesystem;

namespace {

std::string LowerCase(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The lines of a DOS text that must end with CR LF; false when the last line
// is cut short (or a bare LF or CR stands anywhere).
bool WholeLines(const std::string& text, std::vector<std::string>& lines) {
    // Empty text gives true and no lines, so callers must test the number of lines themselves. On
    // false, the lines before the bad spot stay in the vector: "ab\r\ncd" leaves "ab".
    lines.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string::npos || cr + 1 >= text.size() || text[cr + 1] != '\n') return false;
        std::string line = text.substr(start, cr - start);
        // The search above jumps to the next CR, so a bare LF before it would pass unseen inside
        // the line: "a\nb\r\n" is refused here.
        if (line.find('\n') != std::string::npos) return false;
        lines.push_back(std::move(line));
        start = cr + 2;
    }
    return true;
}

// The token counts as a number when strtod uses it up to its last character: "1e5" passes, while
// "12x" stops after two characters and does not.
bool IsNumber(const std::string& token) {
    if (token.empty()) return false;
    char* end = nullptr;
    std::strtod(token.c_str(), &end);
    return end == token.c_str() + token.size();
}

void CheckProtocol(const fs::path& file, std::vector<std::string>& faults) {
    std::vector<std::string> lines;
    const std::string name = file.filename().string();
    if (!WholeLines(FileBytes(file), lines)) {
        faults.push_back(name + ": does not end with a whole line");
        return;
    }
    // Only the number of header lines is tested, not their text. Exactly 10 lines are enough: a
    // protocol without a year line yet.
    if (lines.size() < 10) {
        faults.push_back(name + ": only " + std::to_string(lines.size()) +
                         " of its 10 header lines");
        return;
    }
    for (std::size_t i = 10; i < lines.size(); ++i) {
        std::istringstream fields(lines[i]);
        std::vector<std::string> tokens;
        for (std::string t; fields >> t;)
            tokens.push_back(t);
        const bool numbers = std::all_of(tokens.begin(), tokens.end(), IsNumber);
        if (tokens.size() != 9 || !numbers)
            faults.push_back(name + ": line " + std::to_string(i + 1) +
                             " is no year line: " + lines[i]);
    }
}

} // namespace

std::vector<fs::path> FilesEndingWith(const fs::path& folder, const std::string& suffix) {
    std::vector<fs::path> found;
    // Both sides are lowered, so ".spl" also finds "B.SPL". A directory with a matching name is
    // returned as well.
    const std::string wanted = LowerCase(suffix);
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = LowerCase(entry.path().filename().string());
        if (name.size() >= wanted.size() && name.ends_with(wanted)) found.push_back(entry.path());
    }
    // The order of a directory walk is unspecified; sorting makes the faults come in the same
    // order each time.
    std::sort(found.begin(), found.end());
    return found;
}

namespace {

bool IsTemporary(const std::string& name) {
    return name.find(".new-") != std::string::npos;
}

void NoTemporaryFiles(const fs::path& folder, bool killed, std::vector<std::string>& faults) {
    // After a kill, locks are excused as well as temporary files.
    if (killed) return;
    for (const auto& entry : fs::directory_iterator(folder))
        if (const std::string name = entry.path().filename().string(); IsTemporary(name))
            faults.push_back(name + ": a temporary file was left behind");
        else if (name.ends_with(".lck"))
            faults.push_back(name + ": a lock was left behind");
}

} // namespace

void RemoveKillLeftovers(const fs::path& folder) {
    // The paths are collected before any is removed, because it is unspecified whether a walk
    // notices changes made to the folder meanwhile.
    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::directory_iterator(folder))
        if (const std::string name = entry.path().filename().string();
            IsTemporary(name) || name.ends_with(".lck"))
            leftovers.push_back(entry.path());
    for (const fs::path& p : leftovers)
        fs::remove(p);
}

std::vector<std::string> KesuFolderFaults(const fs::path& folder, bool killed) {
    std::vector<std::string> faults;
    NoTemporaryFiles(folder, killed, faults);
    for (const fs::path& file : FilesEndingWith(folder, ".spl")) {
        // A fresh state for each file, dropped afterwards: what counts is whether the text can be
        // read.
        kesu::VillageState s;
        const kesu::SavedGameRead read = kesu::readSavedGameText(FileBytes(file), s);
        if (!read.ok()) faults.push_back(file.filename().string() + ": " + read.result.message);
    }
    for (const fs::path& file : FilesEndingWith(folder, ".pkl"))
        CheckProtocol(file, faults);
    // Every game's decisions file reads back, whatever was typed.
    for (const fs::path& file : FilesEndingWith(folder, ".plan.json")) {
        std::string error;
        if (!kesu::parseDecisionsFile(FileBytes(file), error))
            faults.push_back(file.filename().string() + ": " + error);
    }
    return faults;
}

std::vector<std::string> Morv5FolderFaults(const fs::path& folder, bool killed) {
    std::vector<std::string> faults;
    NoTemporaryFiles(folder, killed, faults);
    const fs::path results = folder / morv5::kResultsFileName;
    if (!fs::exists(results)) return faults;
    std::vector<std::string> lines;
    // An empty file passes as whole with no lines; the size test in the next branch catches it,
    // and also guards the two lookups by index.
    if (!WholeLines(FileBytes(results), lines)) {
        faults.push_back("MORV5.DAT: does not end with a whole line");
    } else if (lines.size() < 2 || lines[0] != morv5::kResultsTitleLine ||
               lines[1] != morv5::kResultsHeadLine) {
        faults.push_back("MORV5.DAT: its two head lines are missing");
    } else if (lines.size() > 12) {
        faults.push_back("MORV5.DAT: more than ten year lines");
    } else {
        // Year lines are measured against the template by length alone; a longer line passes.
        for (std::size_t i = 2; i < lines.size(); ++i)
            if (lines[i].size() < std::string_view(morv5::kResultsYearTemplate).size())
                faults.push_back("MORV5.DAT: line " + std::to_string(i + 1) + " is cut short");
    }
    return faults;
}

} // namespace reliability
