#pragma once
// A program stop that unwinds to main: the frontend is restored first, then
// `message` goes to standard error and the process exits with `status`.
// Run-time errors, an exhausted key script and a closed window all end this way,
// so open files are closed by their destructors and nothing written is lost.
#include <stdexcept>
#include <string>

namespace runtime {

class ProgramStop : public std::runtime_error {
  public:
    ProgramStop(int status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    int status() const noexcept { return status_; }

  private:
    int status_;
};

} // namespace runtime
