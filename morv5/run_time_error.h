#pragma once
// The stop of morv5 after a failed file operation: the line "Runtime error N", a short
// reason, and exit status N (the system's error number).
#include "runtime/program_stop.h"

#include <string>

namespace morv5 {

class FileErrorStop : public runtime::ProgramStop {
  public:
    FileErrorStop(int number, const std::string& reason)
        : runtime::ProgramStop(number, "Runtime error " + std::to_string(number) + "\n" + reason) {}
};

// Stop with the current errno, naming the file and what was being done with it.
[[noreturn]] void StopOnFileError(const std::string& what);

} // namespace morv5
