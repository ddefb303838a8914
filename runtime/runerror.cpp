/*
 * Throws the run-time stops and works out their number and place. A place given as text is used as
 * it stands; a source location first goes through placeOf, which reduces a full signature to the
 * function's name. openErrorNumber only maps an errno value and throws nothing.
 */
#include "runtime/runerror.h"

#include <cerrno>
#include <string_view>

namespace kesu {

// The base is built before place_, so the message reads place before it is moved away.
RunError::RunError(int code, std::string place)
    : runtime::ProgramStop(code, runErrorMessage(code, place)), place_(std::move(place)) {}

std::string runErrorMessage(int code, const std::string& place) {
    return "Runtime error " + std::to_string(code) + " at " + place + ".";
}

std::string placeOf(const SourcePlace& where) {
    // The compiler gives the full signature, "void kesu::f(int)": keep the name.
    std::string full = where.function_name();
    // Its bracket would pass for the start of the parameters and its blank for the end of the
    // return type.
    const std::string anonymous = "(anonymous namespace)";
    for (std::size_t at; (at = full.find(anonymous)) != std::string::npos;)
        full.replace(at, anonymous.size(), "{anonymous}");
    std::string_view name = full;
    int depth = 0;
    std::size_t open = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // A bracket within template arguments doesn't open the parameters; with none outside them,
        // open stays npos and head is the whole name.
        if (c == '(' && depth == 0) {
            open = i;
            break;
        }
    }
    std::string_view head = name.substr(0, open);
    // The return type ends at the last blank outside template brackets.
    depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        char c = head[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // In "void kesu::f" the blank at index 4 sets start to 5, which leaves "kesu::f".
        if (c == ' ' && depth == 0) start = i + 1;
    }
    head = head.substr(start);
    if (head.empty()) return std::string(where.file_name()) + ":" + std::to_string(where.line());
    return std::string(head);
}

void runError(int code, const char* place) {
    throw RunError(code, place);
}

void runError(int code, const SourcePlace& where) {
    throw RunError(code, placeOf(where));
}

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
