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

// The player ended the program from outside: the window closed, the terminal
// gone, or SIGINT, SIGTERM or SIGHUP. A program may catch it to save its work
// as its own way out would, and must then throw it on. After a signal the
// process ends by that signal once the frontend is restored, as a shell expects.
class CloseRequest : public ProgramStop {
  public:
    CloseRequest(int status, const std::string& message, int signal = 0)
        : ProgramStop(status, message), signal_(signal) {}
    int signal() const noexcept { return signal_; }

  private:
    int signal_;
};

} // namespace runtime
