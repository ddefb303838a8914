#pragma once
// The stop of kesu on a failure of a file or of arithmetic: main restores the
// screen, writes "Runtime error N at PLACE." on standard error and exits with N.
#include "runtime/program_stop.h"

#include "runtime/source_place.h"
#include <string>

namespace kesu {

class RunError : public runtime::ProgramStop {
  public:
    RunError(int code, std::string place);
    int code() const noexcept { return status(); }
    const std::string& place() const noexcept { return place_; }

  private:
    std::string place_;
};

// The message of a run-time error: "Runtime error 205 at kesu::advanceVillage."
std::string runErrorMessage(int code, const std::string& place);

// The place of a run-time error from where it was raised: kesu:: and the name
// of the function ("kesu::advanceVillage"), the same on every build.
std::string placeOf(const SourcePlace& where);

// Throws RunError, which main turns into the message and the exit.
[[noreturn]] void stopWithRunError(int code, const char* place);
[[noreturn]] void stopWithRunError(int code, const SourcePlace& where);

// Error numbers that kesu stops with.
inline constexpr int kErrorFileNotFound = 2;
inline constexpr int kErrorPathNotFound = 3;
inline constexpr int kErrorTooManyFiles = 4;
inline constexpr int kErrorAccessDenied = 5;
inline constexpr int kErrorDiskRead = 100;
inline constexpr int kErrorDiskWrite = 101;
inline constexpr int kErrorInvalidNumber = 106;
inline constexpr int kErrorDivisionByZero = 200;
inline constexpr int kErrorOverflow = 205;
inline constexpr int kErrorInvalidOperation = 207;

// The system's error number of a failed read or write (errno), or `otherwise`
// when the system named none.
constexpr int systemErrorNumber(int err, int otherwise) noexcept {
    return err > 0 ? err : otherwise;
}

// The old system's number for a failure to open a file, from errno; `otherwise`
// (a read or a write error) when it had no number of its own for the failure.
int openErrorNumber(int err, int otherwise) noexcept;

} // namespace kesu
