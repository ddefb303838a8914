#pragma once
// Failures of the game's own files, as the old system numbered them, handed
// back to the caller: the game shell decides whether a failure is a message
// or a run-time error stop.
#include <string>

#include "runtime/runerror.h"

namespace kesu {

struct FileResult {
    int error = 0;       // 0, or 2 not found, 3 path not found, 4 too many files,
                         // 5 access denied, else the system's number (28 disk full)
    std::string message; // the system's own words, for a log or a test
    bool ok() const noexcept { return error == 0; }
};

} // namespace kesu
