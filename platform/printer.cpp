#include "platform/printer.h"

#include "platform/cp437.h"

#include <cstdlib>
#include <dirent.h>

namespace platform {

Printer::~Printer() {
    close();
}

bool Printer::open() {
    if (file_) return true;
    file_ = std::fopen(path_.c_str(), "ab");
    return file_ != nullptr;
}

bool Printer::write(std::string_view cp437Text) {
    if (!open()) return false;
    std::string out;
    for (char ch : cp437Text) {
        // A CR LF pair or a lone LF ends a line; a lone CR is dropped.
        if (pendingCr_ && ch != '\n') pendingCr_ = false;
        if (ch == '\r') {
            pendingCr_ = true;
            continue;
        }
        pendingCr_ = false;
        if (ch == '\n')
            out += '\n';
        else
            out += cp437ToUtf8(std::string_view(&ch, 1));
    }
    // Flushed at once: the spool is the print-out, nothing may wait in a buffer.
    bool ok = std::fwrite(out.data(), 1, out.size(), file_) == out.size();
    return std::fflush(file_) == 0 && ok;
}

bool Printer::writeLine(std::string_view cp437Text) {
    return write(cp437Text) && write("\n");
}

void Printer::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

std::string nextPrintScreenName(const std::string& directory) {
    long highest = 0;
    std::string prefix = kPrintScreenPrefix;
    if (DIR* dir = opendir(directory.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string n = e->d_name;
            if (n.size() != prefix.size() + 9 || n.compare(0, prefix.size(), prefix) != 0 ||
                n.compare(n.size() - 4, 4, ".png") != 0)
                continue;
            std::string digits = n.substr(prefix.size(), 5);
            if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
            highest = std::max(highest, std::strtol(digits.c_str(), nullptr, 10));
        }
        closedir(dir);
    }
    char name[32];
    std::snprintf(name, sizeof name, "%s%05ld.png", kPrintScreenPrefix, highest + 1);
    return name;
}

} // namespace platform
