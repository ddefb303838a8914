#pragma once
// Whole-file writes that never leave a half-written file behind.
#include "kesu/files/file_error.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kesu {

// Writes `bytes` to a new file beside `file`, flushes it to the disk and
// renames it into place: afterwards `file` is either the old file or the
// whole new one.
FileResult replaceFile(const std::filesystem::path& file, std::string_view bytes);

// Appends `bytes` to an existing file in one write; on a failure the file is
// cut back to its old length. A missing file is error 2.
FileResult appendToFile(const std::filesystem::path& file, std::string_view bytes);

// Reads a whole file.
FileResult readWholeFile(const std::filesystem::path& file, std::string& bytes);

} // namespace kesu
