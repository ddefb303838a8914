/*
 * Gives tests folders that clean up after themselves, whole-file reading and writing, and
 * functions that build and split line-based text. A scratch folder is made in the constructor and
 * removed in the destructor unless its callback asks to keep it; the variant that enters the
 * folder goes back to the earlier directory before its base removes the folder. The text functions
 * rest on two helpers, one joining lines with CR LF and one splitting at a given end.
 */
#include "tests/support/support.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(std::string_view prefix, KeepIf keepIf) : keepIf_(std::move(keepIf)) {
    // The process and a count make the name unique, also among folders of one
    // prefix alive at once; one left by an earlier process of the same id goes.
    static std::atomic<int> made{0};
    path_ = fs::temp_directory_path() /
            (std::string(prefix) + "_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::ScratchFolder(ChosenFolder at, KeepIf keepIf)
    : path_(std::move(at.folder)), keepIf_(std::move(keepIf)) {
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    if (keepIf_ && keepIf_()) {
        std::cerr << "kept for a look: " << path_.string() << "\n";
        return;
    }
    // A destructor must not throw, so a failed removal is passed over.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

CurrentScratchFolder::CurrentScratchFolder(std::string_view prefix)
    : ScratchFolder(prefix), previous_(fs::current_path()) {
    fs::current_path(path());
}

CurrentScratchFolder::~CurrentScratchFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so an error that shows only then still reaches fail().
    out.close();
    return !out.fail();
}

std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

fs::path Fixture(std::string_view name) {
    return fs::path(TESTS_DATA_DIR) / name;
}

namespace {

template <class Lines> std::string Joined(const Lines& lines) {
    std::string text;
    for (std::string_view line : lines)
        text.append(line).append("\r\n");
    return text;
}

// A last line without its end counts.
std::vector<std::string> LinesEndedBy(std::string_view text, std::string_view end) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        // For "a\r\nb" the first end is at 1 and start moves to 3; the next search finds none, min
        // turns npos into 4, and "b" is taken. An end that closes the text adds no empty line
        // after it.
        const std::size_t at = std::min(text.find(end, start), text.size());
        lines.emplace_back(text.substr(start, at - start));
        start = at + end.size();
    }
    return lines;
}

} // namespace

std::string DosText(std::initializer_list<std::string_view> lines) {
    return Joined(lines);
}

std::string DosText(const std::vector<std::string>& lines) {
    return Joined(lines);
}

std::vector<std::string> DosLines(std::string_view text) {
    return LinesEndedBy(text, "\r\n");
}

std::vector<std::string> TextLines(std::string_view text) {
    return LinesEndedBy(text, "\n");
}

std::string RecordText(const std::vector<Record>& records, int digits, std::size_t lines) {
    std::string text;
    for (const auto& [number, body] : records) {
        char header[16];
        // Pads with zeros: number 7 in 3 digits gives "_007". The buffer holds 15 characters, and
        // snprintf cuts what is longer.
        std::snprintf(header, sizeof header, "_%0*d", digits, number);
        text.append(header).append("\r\n");
        // With lines = 3, a body of one line gets two empty ones, and a body of five loses its
        // last two.
        for (std::size_t i = 0; i < lines; ++i)
            text.append(i < body.size() ? body[i] : std::string()).append("\r\n");
    }
    return text;
}

} // namespace testsupport
