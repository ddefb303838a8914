#include "morv5/results_file.h"

#include "runtime/dostext.h"

#include "morv5/run_time_error.h"
#include "morv5/templates.h"

#include "platform/safe_file.h"

#include <algorithm>
#include <cerrno>

namespace morv5 {

std::string YearLine(const ReportRow& row) {
    return FormatUsing(kResultsYearTemplate, row);
}

ResultsFile::ResultsFile(std::filesystem::path folder) : path_(folder / kResultsFileName) {}

bool ResultsFile::LockResultsFile() {
    if (lock_.held()) return true;
    if (lock_.acquire(path_.string() + ".lck", platform::FileLock::Wait::Never)) return true;
    // Where no lock can be made at all (a read-only folder) the game goes on
    // unlocked; the file itself is still written safely. A folder or a file
    // of another's at the lock's name is waited for like a lock held.
    return errno != EWOULDBLOCK && errno != platform::kLockNameTaken;
}

void ResultsFile::CreateResultsFile() {
    lines_ = {kResultsTitleLine, kResultsHeadLine};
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
        StopOnFileError(std::string(kResultsFileName) + " cannot be written");
    }
}

std::vector<std::string> ResultsFile::ReadResultsTable(int yy) const {
    std::string bytes;
    if (const int err = platform::readFile(path_.string(), bytes)) {
        errno = err;
        StopOnFileError(std::string(kResultsFileName) + " cannot be read");
    }
    std::vector<std::string> lines;
    const std::size_t wanted = static_cast<std::size_t>(yy < 0 ? 0 : yy) + 2;
    kesu::DosTextReader in(std::move(bytes), kResultsFileName, kesu::DosTextReader::LineEnds::Cr);
    while (lines.size() < wanted && !in.eof())
        lines.push_back(in.readLine().substr(0, 255));
    return lines;
}

} // namespace morv5
