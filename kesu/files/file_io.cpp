#include "kesu/files/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kesu {

namespace {

FileResult failure(int error, const std::filesystem::path& file, int err) {
    return {error, file.string() + ": " + std::strerror(err)};
}

// Writes all of `bytes`, going on after short writes and interruptions.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

FileResult replaceFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path temporary = file;
    temporary += ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return failure(openErrorNumber(errno, systemErrorNumber(errno, kErrorDiskWrite)), file,
                       errno);
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeErr = errno;
    if (::close(fd) != 0 || !written) {
        const int err = written ? errno : writeErr;
        ::unlink(temporary.c_str());
        return failure(systemErrorNumber(err, kErrorDiskWrite), file, err);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        return failure(openErrorNumber(err, systemErrorNumber(err, kErrorDiskWrite)), file, err);
    }
    return {};
}

FileResult appendToFile(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return failure(openErrorNumber(errno, systemErrorNumber(errno, kErrorDiskWrite)), file,
                       errno);
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        const int err = errno;
        ::close(fd);
        return failure(systemErrorNumber(err, kErrorDiskWrite), file, err);
    }
    if (!writeAll(fd, bytes)) {
        const int err = errno;
        // No half line stays behind; the write error is what is reported.
        const bool cutBack = ::ftruncate(fd, before.st_size) == 0;
        (void)cutBack;
        ::close(fd);
        return failure(systemErrorNumber(err, kErrorDiskWrite), file, err);
    }
    if (::close(fd) != 0) return failure(systemErrorNumber(errno, kErrorDiskWrite), file, errno);
    return {};
}

FileResult readWholeFile(const std::filesystem::path& file, std::string& bytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failure(openErrorNumber(errno, systemErrorNumber(errno, kErrorDiskWrite)), file,
                       errno);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return failure(kErrorAccessDenied, file, EISDIR);
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return failure(systemErrorNumber(err, kErrorDiskRead), file, err);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {};
}

} // namespace kesu
