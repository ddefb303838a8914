#pragma once
// The games' own files in a folder that other users share. A whole file is
// written through a temporary of a fresh, unique name beside it and renamed
// into place; nothing follows a link, opens a special file or reads without
// a limit, so a name planted by someone else cannot redirect, hang or flood a
// game. Every call goes on after an interrupting signal.
//
// Each operation returns 0 or the errno of its failure. A link, a directory
// or a special file under the name is EACCES, as for a file that may not be
// written; a file larger than the limit of a read is EFBIG.
#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A saved game or a results table is a few KB.
inline constexpr std::size_t kSmallFileLimit = 64 * 1024;

// Replaces `file` with `bytes`: afterwards it is either the old file or the
// whole new one (mode 0644 before the umask). The temporary is removed when
// anything fails; a link named `file` is replaced, not followed.
int replaceFile(const std::string& file, std::string_view bytes);

// The name of a temporary beside `file`: FILE.new- and twelve hexadecimal
// digits, the last four counting up from one call to the next in a program.
std::string temporaryName(const std::string& file);

// Appends `bytes` to an existing regular file with one write, so lines of two
// writers never interleave; a failed write is cut back. A missing file is ENOENT.
int appendToFile(const std::string& file, std::string_view bytes);

// Opens a regular file for appending, created (0644) when missing; -1 with
// errno set otherwise. The descriptor is close-on-exec.
int openForAppending(const std::string& file);

// The whole of a regular file of at most `limit` bytes.
int readFile(const std::string& file, std::string& bytes, std::size_t limit = kSmallFileLimit);

// A picture file: with `exclusive` a new file that never replaces an existing
// name (errno EEXIST then, also for a link), else through replaceFile. False
// with errno set, and nothing left behind, on failure.
bool writePictureFile(const std::string& file, std::string_view bytes, bool exclusive);

// The whole of an input the user named (a key script): a regular file, also
// behind a link, or with `pipes` a FIFO or pipe read to its end; at most
// `limit` bytes (EFBIG beyond). A folder or a device is EACCES (EISDIR).
int readNamedInput(const std::string& file, std::string& bytes, std::size_t limit, bool pipes);

// Writes all of `bytes` to `fd` with as few writes as the system allows.
bool writeAll(int fd, std::string_view bytes);

// Called first thing by every program: descriptors 0 to 2 are opened on
// /dev/null when closed, and SIGXFSZ is ignored.
void prepareProcessFiles();

// The errno of a lock whose name holds what no lock can be made on.
inline constexpr int kLockNameTaken = EEXIST;

// An advisory lock on a game (or any file): held while the object lives,
// released by the system when the program ends, however it ends. The lock
// lives on a file of its own, removed when the lock is given back.
class FileLock {
  public:
    enum class Wait { Never, UntilFree };
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock `lockFile`; false with errno EWOULDBLOCK when another
    // process holds it (and `wait` is No), or the errno of a failure. A link,
    // a FIFO, a device or a socket at the name was planted: it is removed and
    // the lock made anew. A folder there, a file that may not be opened, or a
    // name planted again and again: errno kLockNameTaken, never to be taken
    // as leave to go on unlocked. Any other errno only where nothing is at
    // the name and none can be made (a read-only folder); a name that another
    // player changes while this one looks at it is looked at again.
    bool acquire(const std::string& lockFile, Wait wait);
    // Removes the lock file only while its name is still this lock's file.
    void release();
    bool held() const { return fd_ >= 0; }
    // Held, and the name is still this lock's file: nobody removed or
    // replaced it so that another could lock a new one.
    bool stillHeld() const;

  private:
    int fd_ = -1;
    std::string path_;
};

} // namespace platform
