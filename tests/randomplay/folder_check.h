#pragma once
// What a game folder may hold after any end of a program: whole files only.
// Each returns the faults found, one line each; none means the folder is sound.
#include "tests/support/support.h"

#include <filesystem>
#include <string>
#include <vector>

namespace reliability {

using testsupport::Launch;
using testsupport::FileBytes;
using testsupport::Spawn;
using testsupport::WaitFor;

// Every saved game reads back, every protocol is its header and whole year
// lines, and no temporary file is left (`killed`: a process killed during a
// write may leave its temporary file, but never a damaged file in its place).
std::vector<std::string> KesuFolderFaults(const std::filesystem::path& folder, bool killed = false);
// MORV5.DAT, when there, is its two head lines and whole year lines.
std::vector<std::string> Morv5FolderFaults(const std::filesystem::path& folder,
                                           bool killed = false);

// Takes away the temporary files and locks a killed process may leave, so that
// the next run in the same folder is judged on what it leaves itself.
void RemoveKillLeftovers(const std::filesystem::path& folder);

// The names of the files in a folder whose name ends (ignoring case) with `suffix`.
std::vector<std::filesystem::path> FilesEndingWith(const std::filesystem::path& folder,
                                                   const std::string& suffix);

} // namespace reliability
