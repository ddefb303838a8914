#pragma once
// Outputs the user names on a command line (a page, a spreadsheet, a log).
// Unlike a game's own files, such a name may be a device or a FIFO the user
// means (/dev/null, /dev/stdout, a pipe into another program): those are
// written as a stream and never replaced. A regular file, or a name not yet
// taken, is written whole through the safe writer, a link there replaced.
//
// Each operation returns 0 or the errno of its failure; a folder, a block
// device or a socket under the name is EISDIR or EACCES.
#include <string>
#include <string_view>

namespace platform {

enum class OutputKind {
    standardOutput, // "-"
    descriptor,     // /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N
    stream,         // a character device or a FIFO, also behind a link
    file,           // a regular file, a link to one, or a name not taken
    refused,        // a folder, a block device, a socket
};

OutputKind outputKind(const std::string& name);

// Writes all of `bytes` to the output `name` as its kind says.
int writeOutput(const std::string& name, std::string_view bytes);

// Opens `name` for writing bit by bit (a log): standard output, a stream, or a
// regular file made empty; a link or a special file at a file's name is
// replaced by a new file, never written through. -1 with errno set.
int openOutput(const std::string& name);

// True when `a` and `b` are the same file (device and inode), or, where one
// is not there yet, the same path once links and "." or ".." are resolved.
bool sameFile(const std::string& a, const std::string& b);

} // namespace platform
