/*
 * Hands each file operation to the platform layer and turns the error number it returns into a
 * FileResult through one shared function.
 */
#include "kesu/files/file_io.h"

#include "platform/quote.h"

#include <cstring>

namespace kesu {

namespace {

FileResult result(int err, const std::filesystem::path& file) {
    // Zero gives the default result, whose ok() is true; only failures carry the quoted file name
    // and the system's words.
    if (err == 0) return {};
    return {openErrorNumber(err, systemErrorNumber(err, kErrorDiskWrite)),
            platform::quoteForMessage(file.string(), 200) + ": " + std::strerror(err)};
}

} // namespace

FileResult replaceFile(const std::filesystem::path& file, std::string_view bytes) {
    return result(platform::replaceFile(file.string(), bytes), file);
}

FileResult appendToFile(const std::filesystem::path& file, std::string_view bytes) {
    return result(platform::appendToFile(file.string(), bytes), file);
}

FileResult readWholeFile(const std::filesystem::path& file, std::string& bytes, std::size_t limit) {
    return result(platform::readFile(file.string(), bytes, limit), file);
}

} // namespace kesu
