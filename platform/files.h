#pragma once
// File services of the old system on today's file systems. Names match
// case-insensitively, as on the old system; new files keep the case given.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Free bytes on the file system of `directory` (statvfs, as seen by an
// unprivileged user); 0 when it cannot be asked.
std::uint64_t freeSpace(const std::string& directory = ".");

// The old attribute query's error codes.
inline constexpr int kFileFound = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kAccessDenied = 5;
// 0 for a file that exists and may be opened for reading, 2 for a missing one,
// 5 for one that may not be opened (no permission, or a directory).
int fileAttributes(const std::string& name);

// The name of an existing entry of the directory that equals `name` ignoring
// ASCII case (the exact name first); `name` itself when none does. `name` may
// hold a directory part, which is taken as it stands.
std::string resolveFileName(const std::string& name);

// Regular files of `directory` whose names match `pattern` ignoring case:
// `*` any run of characters, `?` one character. Sorted by name.
std::vector<std::string> findFiles(const std::string& pattern, const std::string& directory = ".");
bool matchesPattern(const std::string& name, const std::string& pattern);

} // namespace platform
