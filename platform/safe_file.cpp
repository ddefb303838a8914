#include "platform/safe_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A link, a FIFO, a device or a directory under a game's name was not made by
// the game: it is refused like a file the player may not write.
int refusedName(int err) {
    return err == ELOOP || err == ENXIO || err == EISDIR ? EACCES : err;
}

int openRegular(const std::string& file, int flags, mode_t mode = 0) {
    int fd;
    do
        fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        errno = refusedName(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISREG(st.st_mode) ? errno : EACCES;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

// Closing a file that was written can report a late write error.
int closeChecked(int fd) {
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

void syncFolderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The rename is on the disk once the folder is: best effort, the file is whole either way.
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

std::string temporaryName(const std::string& file) {
    static std::atomic<unsigned> counter{0};
    static const unsigned long seed = [] {
        std::random_device device;
        return (static_cast<unsigned long>(device()) << 16) ^
               static_cast<unsigned long>(::getpid());
    }();
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".new-%08lx%04x", seed & 0xffffffffUL,
                  counter.fetch_add(1) & 0xffffU);
    return file + suffix;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int replaceFile(const std::string& file, std::string_view bytes) {
    std::string temporary;
    int fd = -1;
    // A name that exists already belongs to someone else: draw another.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(file);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST && errno != EINTR) return errno;
    }
    if (fd < 0) return EEXIST;
    int err = 0;
    if (!writeAll(fd, bytes)) err = errno;
    if (err == 0) {
        int synced;
        do
            synced = ::fsync(fd);
        while (synced != 0 && errno == EINTR);
        if (synced != 0) err = errno;
    }
    const int closed = closeChecked(fd);
    if (err == 0) err = closed;
    if (err == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temporary.c_str());
        return err;
    }
    syncFolderOf(file);
    return 0;
}

bool writePictureFile(const std::string& file, std::string_view bytes, bool exclusive) {
    if (!exclusive) {
        const int err = replaceFile(file, bytes);
        errno = err;
        return err == 0;
    }
    int fd;
    do
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    int err = writeAll(fd, bytes) ? 0 : errno;
    const int closed = closeChecked(fd);
    if (err == 0) err = closed;
    if (err != 0) ::unlink(file.c_str());
    errno = err;
    return err == 0;
}

int appendToFile(const std::string& file, std::string_view bytes) {
    const int fd = openRegular(file, O_WRONLY | O_APPEND);
    if (fd < 0) return errno;
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    if (!writeAll(fd, bytes)) {
        const int err = errno;
        // No half line stays behind; the write error is what is reported.
        (void)::ftruncate(fd, before.st_size);
        ::close(fd);
        return err;
    }
    return closeChecked(fd);
}

int openForAppending(const std::string& file) {
    return openRegular(file, O_WRONLY | O_APPEND | O_CREAT, 0644);
}

int readFile(const std::string& file, std::string& bytes, std::size_t limit) {
    const int fd = openRegular(file, O_RDONLY);
    if (fd < 0) return errno;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return EFBIG;
    }
    bytes.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return err;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() > limit) {
            ::close(fd);
            bytes.clear();
            return EFBIG;
        }
    }
    ::close(fd);
    return 0;
}

namespace {

int readAllOf(int fd, std::string& bytes, std::size_t limit) {
    bytes.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > limit) {
            bytes.clear();
            return EFBIG;
        }
    }
}

} // namespace

int readNamedInput(const std::string& file, std::string& bytes, std::size_t limit, bool pipes) {
    int fd;
    do
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    struct stat st {};
    int err = ::fstat(fd, &st) != 0           ? errno
              : S_ISDIR(st.st_mode)           ? EISDIR
              : S_ISREG(st.st_mode)           ? 0
              : pipes && S_ISFIFO(st.st_mode) ? 0
                                              : EACCES;
    if (err == 0 && S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limit)
        err = EFBIG;
    // A pipe given on purpose is waited for: opened again, until a writer comes.
    if (err == 0 && S_ISFIFO(st.st_mode)) {
        ::close(fd);
        do
            fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) return errno;
        if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) err = EACCES;
    }
    if (err == 0) err = readAllOf(fd, bytes, limit);
    ::close(fd);
    return err;
}

FileLock::~FileLock() {
    release();
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

namespace {

bool sameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes what was found at a lock's name while it is still that. Two
// players who both find it take turns on the folder's own lock, so that one
// never removes the lock file the other has just made in its place.
bool removePlanted(const std::string& name, const struct stat& found) {
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
        while (::flock(dir, LOCK_EX) != 0 && errno == EINTR) {
        }
    struct stat now {};
    bool removed = true;
    // The same kind too: a number freed by a removed FIFO is soon another file's.
    if (::lstat(name.c_str(), &now) == 0 && sameInode(now, found) &&
        (now.st_mode & S_IFMT) == (found.st_mode & S_IFMT))
        removed = ::unlink(name.c_str()) == 0 || errno == ENOENT;
    if (dir >= 0) ::close(dir);
    return removed;
}

} // namespace

bool FileLock::acquire(const std::string& lockFile, Wait wait) {
    release();
    // Each planted name removed, and each name that changed between two looks
    // at it, costs one round; a name planted again and again is taken as a
    // lock that cannot be had.
    constexpr int kRounds = 10;
    for (int round = 1; round <= kRounds;) {
        // Read-only is enough for a lock, so a lock file another user made serves as well.
        int fd;
        do
            fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        0644);
        while (fd < 0 && errno == EINTR);
        struct stat there {};
        bool removable;
        if (fd >= 0) {
            // A FIFO or a device opened as it stood is removed while still
            // open, so that its number is not yet another file's.
            removable = ::fstat(fd, &there) != 0 || !S_ISREG(there.st_mode);
        } else {
            const int err = errno;
            // Between the open and this look another player may have removed
            // the link both found, or made the lock file in its place: what
            // failed the open is gone, and the name is looked at again.
            const bool again = round < kRounds;
            if (::lstat(lockFile.c_str(), &there) != 0) {
                const bool gone = errno == ENOENT && err != ENOENT;
                if (gone && again) {
                    ++round;
                    continue;
                }
                // A link, a folder or a socket that is gone at every look was
                // planted again and again. Else nothing is there and none can
                // be made (a read-only folder): no lock, and the caller decides.
                const bool planted = gone && (err == ELOOP || err == EISDIR || err == ENXIO);
                errno = planted ? kLockNameTaken : err;
                return false;
            }
            const bool mayNotOpen = err == EACCES || err == EPERM;
            if (S_ISREG(there.st_mode) && !mayNotOpen && again) {
                ++round;
                continue;
            }
            // A folder, or a file that may not be opened, may be another player's.
            if (S_ISDIR(there.st_mode) || S_ISREG(there.st_mode)) {
                errno = kLockNameTaken;
                return false;
            }
            removable = true; // a link, a socket
        }
        if (removable) {
            // Never a lock the game made: it goes, and the lock is made anew.
            const bool removed = removePlanted(lockFile, there);
            if (fd >= 0) ::close(fd);
            if (!removed) {
                errno = kLockNameTaken;
                return false;
            }
            ++round;
            continue;
        }
        int locked;
        do
            locked = ::flock(fd, LOCK_EX | (wait == Wait::Never ? LOCK_NB : 0));
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        // The holder before us may have removed the file after we opened it:
        // then the lock is on a file nobody else will find; take the new one.
        // Waiters may lose a file this way once per player before them, so
        // this costs no round.
        fd_ = fd;
        path_ = lockFile;
        if (stillHeld()) return true;
        fd_ = -1;
        path_.clear();
        ::close(fd);
    }
    errno = kLockNameTaken;
    return false;
}

bool FileLock::stillHeld() const {
    if (fd_ < 0) return false;
    struct stat held {};
    struct stat named {};
    return ::fstat(fd_, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
           sameInode(held, named);
}

void FileLock::release() {
    if (fd_ < 0) return;
    // Removed while still locked, so no one can lock the file that is going
    // away; and only while the name is still our file: another player may
    // have locked a new one since someone removed ours.
    if (stillHeld()) ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

void prepareProcessFiles() {
    // A closed standard descriptor would be handed out by the next open: a
    // message meant for standard error would land in a game's file.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (opened >= 0 && opened != fd) {
                ::dup2(opened, fd);
                ::close(opened);
            }
        }
    // Past a file-size limit the write fails (EFBIG) and is reported like a
    // full disk, instead of the process being killed in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace platform
