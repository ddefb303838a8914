/*
 * Lets a test wait until another process has reached a certain point, going by what the kernel
 * reports. One way polls /proc/locks for a process blocked on a file's lock, the other counts the
 * opens that inotify reports for a folder. Both return false at the deadline and also when the
 * kernel gives no information.
 */
#include "tests/support/await.h"

#include <fstream>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {

using SteadyTime = std::chrono::steady_clock;

// Never negative, because poll would take that as waiting without end.
int LeftMs(SteadyTime::time_point end) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyTime::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

bool AwaitLockWaiter(const std::filesystem::path& lockFile, std::chrono::milliseconds limit) {
    struct stat st {};
    if (::stat(lockFile.c_str(), &st) != 0) return false;
    // A waiter's line reads "N: -> FLOCK ... MAJOR:MINOR:INODE ...".
    const std::string tag = ":" + std::to_string(st.st_ino) + " ";
    const auto end = SteadyTime::now() + limit;
    for (;;) {
        std::ifstream locks("/proc/locks");
        if (!locks) return false;
        for (std::string line; std::getline(locks, line);)
            if (line.find("->") != std::string::npos && line.find(tag) != std::string::npos)
                return true;
        // Tested after a look at the list, so even a limit of zero looks once.
        if (SteadyTime::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

OpenWatch::OpenWatch(const std::filesystem::path& folder)
    : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
}

OpenWatch::~OpenWatch() {
    if (fd_ >= 0) ::close(fd_);
}

bool OpenWatch::Await(const std::string& name, int times, std::chrono::milliseconds limit) {
    const auto end = SteadyTime::now() + limit;
    // The counts last as long as the object, so `times` means opens since construction, not since
    // this call.
    while (opened_[name] < times) {
        pollfd ready{fd_, POLLIN, 0};
        if (fd_ < 0 || ::poll(&ready, 1, LeftMs(end)) <= 0) return false;
        alignas(inotify_event) char buffer[4096];
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        // One read can bring several events of different lengths, each a header followed by `len`
        // bytes of name.
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0) ++opened_[event->name];
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return true;
}

} // namespace testsupport
