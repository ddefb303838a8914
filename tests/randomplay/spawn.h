#pragma once
// Starting a program in a folder of its own, with standard input and output
// on /dev/null and standard error into a file, optionally with a limit on the
// size of the files it writes (a disk that fills at an exact byte).
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace reliability {

struct Launch {
    std::vector<std::string> args; // args[0] is the program's path
    std::filesystem::path folder;  // the current directory of the program
    std::filesystem::path errors;  // receives standard error
    // Writes beyond this size fail with EFBIG; `fileSizeSignal` false ignores
    // SIGXFSZ, so that the write fails instead of the process being killed.
    std::optional<long> fileSizeLimit;
    bool fileSizeSignal = false;
};

pid_t Spawn(const Launch& launch);

// The wait status of `pid`; after `timeout` it is killed (SIGKILL) and
// `killed` set.
int WaitFor(pid_t pid, std::chrono::milliseconds timeout, bool& killed);

} // namespace reliability
