/*
 * Writes to an output the user names, first sorting the name into a kind by its spelling and then
 * by what stat finds there. Descriptors and streams are written in place, while other usable names
 * get a regular file. The name can change hands between the check and the open, so an opened
 * stream or log is checked again with fstat. EAGAIN from the stream open sends both writers on to
 * the file path.
 */
#include "platform/named_output.h"

#include "platform/safe_file.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The names under which a program reaches its own descriptors. Written
// through the descriptor itself: reopening /proc/self/fd/1 would start a
// file that the shell opened for appending at its beginning again.
std::optional<int> descriptorNumber(const std::string& name) {
    if (name == "/dev/stdout") return 1;
    if (name == "/dev/stderr") return 2;
    for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (name.rfind(prefix, 0) != 0) continue;
        int fd = -1;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        const auto [end, ec] = std::from_chars(first, last, fd);
        // The number must fill the rest of the name: /dev/fd/3 gives 3, while /dev/fd/, /dev/fd/3x
        // and /dev/fd/-1 give none.
        if (ec == std::errc() && end == last && first != last && fd >= 0) return fd;
    }
    return std::nullopt;
}

int openStream(const std::string& name) {
    int fd;
    do
        fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st {};
    // Only what was a device or a FIFO a moment ago is written in place.
    if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        ::close(fd);
        // Set after the close, which may change errno; callers take this value to mean that the
        // name is no longer a stream.
        errno = EAGAIN;
        return -1;
    }
    return fd;
}

int refusedError(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? EISDIR : EACCES;
}

// The errno of a failed write is read before the close can change it, and it wins over an error of
// the close.
int closeWritten(int fd, bool written) {
    const int err = written ? 0 : errno;
    if (::close(fd) != 0 && errno != EINTR && err == 0) return errno;
    return err;
}

} // namespace

// Descriptor names are told by spelling before stat is asked. stat follows links, so a link to
// /dev/null is a stream, and a dangling link counts as a name not taken.
OutputKind outputKind(const std::string& name) {
    if (name == "-") return OutputKind::standardOutput;
    if (descriptorNumber(name)) return OutputKind::descriptor;
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) return OutputKind::file;
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return OutputKind::stream;
    return S_ISREG(st.st_mode) ? OutputKind::file : OutputKind::refused;
}

int writeOutput(const std::string& name, std::string_view bytes) {
    switch (outputKind(name)) {
    case OutputKind::standardOutput:
        // Left open afterwards, as the rest of the process still uses this descriptor.
        return writeAll(1, bytes) ? 0 : errno;
    case OutputKind::descriptor:
        return writeAll(*descriptorNumber(name), bytes) ? 0 : errno;
    case OutputKind::stream: {
        const int fd = openStream(name);
        if (fd >= 0) return closeWritten(fd, writeAll(fd, bytes));
        if (errno != EAGAIN) return errno;
        // Replaced by a file meanwhile: that one is written whole.
        return replaceFile(name, bytes);
    }
    case OutputKind::file:
        return replaceFile(name, bytes);
    case OutputKind::refused:
        break;
    }
    return refusedError(name);
}

int openOutput(const std::string& name) {
    switch (outputKind(name)) {
    case OutputKind::standardOutput:
        // A duplicate, numbered 3 or above, lets the caller close its log without closing standard
        // output.
        return ::fcntl(1, F_DUPFD_CLOEXEC, 3);
    case OutputKind::descriptor:
        return ::fcntl(*descriptorNumber(name), F_DUPFD_CLOEXEC, 3);
    case OutputKind::stream: {
        const int fd = openStream(name);
        if (fd >= 0 || errno != EAGAIN) return fd;
        break;
    }
    case OutputKind::file:
        break;
    case OutputKind::refused:
        errno = refusedError(name);
        return -1;
    }
    // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK makes a FIFO without a reader fail
    // with ENXIO instead of waiting for one. Either is then unlinked and the name tried again,
    // with three tries in all.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd;
        do
            fd = ::open(name.c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        while (fd < 0 && errno == EINTR);
        struct stat st {};
        // Non-blocking mode served only the open, so it is cleared for the writes that follow.
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (fd >= 0) ::close(fd);
        if (fd < 0 && errno != ELOOP && errno != ENXIO) return -1;
        // A link or a special file someone put here: a file of our own takes its place.
        if (::unlink(name.c_str()) != 0 && errno != ENOENT) return -1;
    }
    errno = EACCES;
    return -1;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    const bool hasA = ::stat(a.c_str(), &sa) == 0;
    const bool hasB = ::stat(b.c_str(), &sb) == 0;
    if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // If only one exists, they differ; if neither does, the resolved paths decide.
    if (hasA != hasB) return false;
    std::error_code ea, eb;
    const auto pa = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
    const auto pb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
    return !ea && !eb && pa == pb;
}

} // namespace platform
