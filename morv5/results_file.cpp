#include "morv5/results_file.h"

#include "morv5/run_time_error.h"
#include "morv5/templates.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace morv5 {

std::string YearLine(const ReportRow& row) {
    return FormatUsing(resultsYearTemplate, row);
}

ResultsFile::ResultsFile(std::filesystem::path folder) : path_(folder / resultsFileName) {}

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
    const std::string target = path_.string();
    const std::string fresh = target + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) StopOnFileError(std::string(resultsFileName) + " cannot be created");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            const int saved = errno;
            ::close(fd);
            ::unlink(fresh.c_str());
            errno = saved;
            StopOnFileError(std::string(resultsFileName) + " cannot be written");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(fresh.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        ::unlink(fresh.c_str());
        errno = saved;
        StopOnFileError(std::string(resultsFileName) + " cannot be written");
    }
}

std::vector<std::string> ResultsFile::ReadResultsTable(int yy) const {
    std::FILE* file = std::fopen(path_.string().c_str(), "rb");
    if (file == nullptr) StopOnFileError(std::string(resultsFileName) + " cannot be read");
    std::vector<std::string> lines;
    const std::size_t wanted = static_cast<std::size_t>(yy < 0 ? 0 : yy) + 2;
    int c = std::fgetc(file);
    // Ctrl-Z or the physical end ends a DOS text file.
    while (lines.size() < wanted && c != EOF && c != 0x1A) {
        std::string line;
        while (c != EOF && c != 0x1A && c != '\r') {
            if (line.size() < 255) line += static_cast<char>(c);
            c = std::fgetc(file);
        }
        if (c == '\r') {
            c = std::fgetc(file);
            if (c == '\n') c = std::fgetc(file);
        }
        lines.push_back(line);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) StopOnFileError(std::string(resultsFileName) + " cannot be read");
    return lines;
}

} // namespace morv5
