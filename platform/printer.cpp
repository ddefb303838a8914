#include "platform/printer.h"

#include "platform/cp437.h"
#include "platform/safe_file.h"

#include <algorithm>
#include <dirent.h>
#include <set>
#include <unistd.h>

namespace platform {

Printer::~Printer() {
    close();
}

bool Printer::open() {
    if (fd_ >= 0) return true;
    fd_ = openForAppending(path_);
    return fd_ >= 0;
}

bool Printer::flushLine() {
    // One write for the whole line: O_APPEND puts it after every other writer's line.
    const bool ok = writeAll(fd_, line_);
    line_.clear();
    if (ok && onLinePrinted_) onLinePrinted_();
    return ok;
}

bool Printer::write(std::string_view cp437Text) {
    if (!open()) return false;
    bool ok = true;
    for (char ch : cp437Text) {
        // A CR LF pair or a lone LF ends a line; a lone CR is dropped.
        if (pendingCr_ && ch != '\n') pendingCr_ = false;
        if (ch == '\r') {
            pendingCr_ = true;
            continue;
        }
        pendingCr_ = false;
        if (ch == '\n') {
            line_ += '\n';
            ok = flushLine() && ok;
        } else {
            appendUtf8(line_, cp437ToUnicode(static_cast<std::uint8_t>(ch)));
        }
    }
    return ok;
}

bool Printer::writeLine(std::string_view cp437Text) {
    return write(cp437Text) && write("\n");
}

void Printer::close() {
    if (fd_ < 0) return;
    if (!line_.empty()) flushLine();
    ::close(fd_);
    fd_ = -1;
}

std::string nextPrintScreenName(const std::string& directory) {
    // 18 digits stay far from overflow; a longer name is not one of ours.
    constexpr unsigned long long kHighest = 999'999'999'999'999'999ULL;
    std::set<unsigned long long> used;
    const std::string prefix = kPrintScreenPrefix;
    const std::string suffix = ".png";
    if (DIR* dir = opendir(directory.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string n = e->d_name;
            if (n.size() < prefix.size() + 5 + suffix.size() || !n.starts_with(prefix) ||
                !n.ends_with(suffix))
                continue;
            const std::string digits =
                n.substr(prefix.size(), n.size() - prefix.size() - suffix.size());
            if (digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos)
                continue;
            used.insert(std::stoull(digits));
        }
        closedir(dir);
    }
    unsigned long long next = used.empty() ? 1 : *used.rbegin() + 1;
    // Past the last number (someone put print-999999999999999999.png here) the
    // first gap from 1 serves: a folder cannot hold every number.
    if (next > kHighest)
        for (next = 1; used.count(next) != 0;)
            ++next;
    std::string number = std::to_string(next);
    if (number.size() < 5) number.insert(0, 5 - number.size(), '0');
    return prefix + number + suffix;
}

} // namespace platform
