#pragma once
// The game's files through the shared-folder file services, with failures
// numbered as the old system numbered them.
#include "kesu/files/file_error.h"
#include "platform/safe_file.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kesu {

// Afterwards `file` is either the old file or the whole new one.
FileResult replaceFile(const std::filesystem::path& file, std::string_view bytes);

// Appends `bytes` to an existing regular file in one write; on a failure the
// file is cut back to its old length. A missing file is error 2; a link or a
// special file is error 5, as an unwritable file is.
FileResult appendToFile(const std::filesystem::path& file, std::string_view bytes);

// Reads a whole regular file of at most `limit` bytes; a larger one is
// error 27 (file too large), a link or a special file error 5.
FileResult readWholeFile(const std::filesystem::path& file, std::string& bytes,
                         std::size_t limit = platform::kSmallFileLimit);

} // namespace kesu
