#pragma once
// Waiting for what another process does to a file, instead of sleeping for a
// time that a loaded machine may overrun.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace testsupport {

// True once some process is blocked waiting for a lock on `lockFile` (its
// inode in /proc/locks); false after `limit`, or at once without /proc/locks.
bool AwaitLockWaiter(const std::filesystem::path& lockFile, std::chrono::milliseconds limit);

// The opens of the files in `folder` from the watch's start on (inotify):
// a program that polls a file shows each look at it.
class OpenWatch {
  public:
    explicit OpenWatch(const std::filesystem::path& folder);
    ~OpenWatch();
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // True once `name` has been opened `times` times since the start; false
    // after `limit`.
    bool Await(const std::string& name, int times, std::chrono::milliseconds limit);

  private:
    int fd_ = -1;
    std::map<std::string, int> opened_;
};

} // namespace testsupport
