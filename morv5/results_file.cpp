#include "morv5/results_file.h"

#include "morv5/run_time_error.h"
#include "morv5/templates.h"

#include "platform/safe_file.h"

#include <algorithm>
#include <cerrno>

namespace morv5 {

std::string YearLine(const ReportRow& row) {
    return FormatUsing(resultsYearTemplate, row);
}

ResultsFile::ResultsFile(std::filesystem::path folder) : path_(folder / resultsFileName) {}

bool ResultsFile::LockResultsFile() {
    if (lock_.held()) return true;
    if (lock_.acquire(path_.string() + ".lck", platform::FileLock::Wait::No)) return true;
    // Where no lock can be made at all (a read-only folder, a planted link) the
    // game goes on unlocked; the file itself is still written safely.
    return errno != EWOULDBLOCK;
}

void ResultsFile::CreateResultsFile() {
    lines_ = {resultsTitleLine, resultsHeadLine};
    Save();
}

void ResultsFile::WriteYearLine(const ChiefSimState& state) {
    lines_.push_back(YearLine(CurrentReportRow(state)));
    Save();
}

void ResultsFile::CloseResultsFile() {
    lines_.clear();
}

void ResultsFile::Save() const {
    std::string bytes;
    for (const auto& line : lines_)
        bytes += line + "\r\n";
    if (const int err = platform::replaceFile(path_.string(), bytes)) {
        errno = err;
        StopOnFileError(std::string(resultsFileName) + " cannot be written");
    }
}

std::vector<std::string> ResultsFile::ReadResultsTable(int yy) const {
    std::string bytes;
    if (const int err = platform::readFile(path_.string(), bytes)) {
        errno = err;
        StopOnFileError(std::string(resultsFileName) + " cannot be read");
    }
    std::vector<std::string> lines;
    const std::size_t wanted = static_cast<std::size_t>(yy < 0 ? 0 : yy) + 2;
    std::size_t at = 0;
    // Ctrl-Z or the physical end ends a DOS text file.
    const std::size_t end = std::min(bytes.find('\x1a'), bytes.size());
    while (lines.size() < wanted && at < end) {
        const std::size_t cr = std::min(bytes.find('\r', at), end);
        lines.push_back(bytes.substr(at, std::min<std::size_t>(cr - at, 255)));
        at = cr;
        if (at < end) ++at;
        if (at < end && bytes[at] == '\n') ++at;
    }
    return lines;
}

} // namespace morv5
