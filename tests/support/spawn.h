#pragma once
// Starting a program in a folder of its own, without a shell: standard input
// from /dev/null, standard output and error into files (or /dev/null),
// optionally with a limit on the size of the files it writes (a disk that
// fills at an exact byte).
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

struct Launch {
    Launch() = default;
    Launch(std::vector<std::string> args, std::filesystem::path folder,
           std::filesystem::path errors = {}, std::filesystem::path output = {})
        : args(std::move(args)), folder(std::move(folder)), errors(std::move(errors)),
          output(std::move(output)) {}

    std::vector<std::string> args; // args[0] is the program's path
    std::filesystem::path folder;  // the current directory of the program
    std::filesystem::path errors;  // receives standard error; empty: /dev/null
    std::filesystem::path
        output; // receives standard output (the same file: both); empty: /dev/null
    // Writes beyond this size fail with EFBIG; `fileSizeSignal` false ignores
    // SIGXFSZ, so that the write fails instead of the process being killed.
    std::optional<long> fileSizeLimit;
    bool fileSizeSignal = false;
};

pid_t Spawn(const Launch& launch);

// The wait status of `pid`; after `timeout` it is killed (SIGKILL) and
// `killed` set; -1 (neither exited nor signalled) when it still cannot be
// waited for five seconds later.
int WaitFor(pid_t pid, std::chrono::milliseconds timeout, bool& killed);

// Runs a program to its end (killed after two minutes): its exit status, or
// -1 when it did not exit by itself.
int RunAndWait(const Launch& launch, std::chrono::milliseconds timeout = std::chrono::minutes(2));

} // namespace testsupport
