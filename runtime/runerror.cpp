/*
 * Builds and throws the error that stops the program, carrying its number as the exit status and
 * its place in the message. It also maps errno values from opening files to the program's own
 * numbers.
 */
#include "runtime/runerror.h"

#include <cerrno>
#include <string_view>

namespace kesu {

// The base is initialised first, so the message is built before place is moved from.
RunError::RunError(int code, std::string place)
    : runtime::ProgramStop(code, runErrorMessage(code, place)), place_(std::move(place)) {}

std::string runErrorMessage(int code, const std::string& place) {
    return "Runtime error " + std::to_string(code) + " at " + place + ".";
}

// Without a function name, the place falls back to file and line.
std::string placeOf(const SourcePlace& where) {
    const std::string_view name = where.function_name();
    if (name.empty()) return std::string(where.file_name()) + ":" + std::to_string(where.line());
    // Every place that can stop with an error of arithmetic lies in kesu.
    return "kesu::" + std::string(name);
}

void stopWithRunError(int code, const char* place) {
    throw RunError(code, place);
}

void stopWithRunError(int code, const SourcePlace& where) {
    throw RunError(code, placeOf(where));
}

// A directory opened as a file (EISDIR) counts as access denied, 5.
int openErrorNumber(int err, int otherwise) noexcept {
    switch (err) {
    case ENOENT:
        return kErrorFileNotFound;
    case ENOTDIR:
        return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return kErrorAccessDenied;
    case EMFILE:
    case ENFILE:
        return kErrorTooManyFiles;
    default:
        return otherwise;
    }
}

} // namespace kesu
