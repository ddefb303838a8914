/*
 * Looks up files by name or wildcard without regard to ASCII case, and reports free space and
 * whether a file can be read. Name resolution and searching both rest on one sorted directory
 * listing, so their results do not depend on the order in which the system returns entries.
 * Nothing is cached: each call asks the file system again.
 */
#include "platform/files.h"

#include "platform/text_case.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

// Entry names of a directory, without "." and "..".
std::vector<std::string> entries(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    // A directory that cannot be opened looks like an empty one to the callers.
    if (!dir) return names;
    while (dirent* e = readdir(dir)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(std::move(n));
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::uint64_t freeSpace(const std::string& directory) {
    struct statvfs stats {};
    if (statvfs(directory.c_str(), &stats) != 0) return 0;
    // f_bavail counts blocks of f_frsize bytes; the cast comes first so that the product is
    // 64-bit.
    return static_cast<std::uint64_t>(stats.f_bavail) * stats.f_frsize;
}

std::string resolveFileName(const std::string& name) {
    struct stat st {};
    // lstat does not follow links, so even a link whose target is missing counts as an exact
    // match.
    if (name.empty() || lstat(name.c_str(), &st) == 0) return name;
    std::size_t slash = name.rfind('/');
    std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    std::string prefix = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    // When several entries differ only in case, the first in byte order wins: "README" before
    // "readme".
    for (const std::string& entry : entries(directory))
        if (equalIgnoringCase(entry, base)) return prefix + entry;
    return name;
}

int fileAttributes(const std::string& name) {
    std::string path = resolveFileName(name);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return errno == EACCES ? kAccessDenied : kFileNotFound;
    if (S_ISDIR(st.st_mode)) return kAccessDenied;
    // Really opening the file tests the permission; O_NONBLOCK keeps a named pipe with no writer
    // from blocking the call.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return kAccessDenied;
    close(fd);
    return kFileFound;
}

bool matchesPattern(const std::string& name, const std::string& pattern) {
    // Iterative wildcard match with one back-track point for the last '*'.
    std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || asciiLower(pattern[p]) == asciiLower(name[n]))) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++, starN = n;
        } else if (starP != std::string::npos) {
            // On a mismatch the last '*' takes one more character and matching resumes after it.
            // With "abab" and "*ab", the star first takes nothing, then "a", then "ab", and the
            // rest matches.
            p = starP + 1, n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run. A dot has no special meaning, so "*.*" does not match
    // "README".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> findFiles(const std::string& pattern, const std::string& directory) {
    std::vector<std::string> found;
    std::string dir = directory.empty() ? "." : directory;
    for (const std::string& entry : entries(dir)) {
        struct stat st {};
        // stat follows links, so a link to a regular file is found too.
        if (stat((dir + "/" + entry).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            matchesPattern(entry, pattern))
            found.push_back(entry);
    }
    return found;
}

} // namespace platform
