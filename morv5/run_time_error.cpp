/*
 * Throws a failed file operation's errno as FileErrorStop, using EIO when errno is 0.
 */
#include "morv5/run_time_error.h"

#include <cerrno>
#include <cstring>

namespace morv5 {

void StopOnFileError(const std::string& what) {
    const int number = errno != 0 ? errno : EIO;
    throw FileErrorStop(number, what + ": " + std::strerror(number));
}

} // namespace morv5
