#pragma once
// Reading a zip archive held in memory: the students' exports and the zips a
// teacher makes of them. Stored and deflated entries; no encryption, no zip64.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kesu {

enum class ZipFault {
    noFault,
    notZip,      // no end record: not a zip, or cut short
    damaged,     // a record points outside the file or disagrees with another
    unsupported, // encrypted, zip64 or a method other than stored and deflated
    tooLarge,    // an entry larger than its reader's limit
    overBudget,  // more unpacked bytes than the reader's budget has left
    badChecksum, // the entry's bytes do not match its CRC
};

struct ZipEntry {
    std::string name; // as stored in the archive
    std::string bytes;
};

struct ZipEntryFault {
    std::string name;
    ZipFault fault;
};

struct ZipContents {
    ZipFault fault = ZipFault::noFault; // of the archive as a whole; then no entries
    std::vector<ZipEntry> entries;      // the wanted ones that could be read, in archive order
    std::vector<ZipEntryFault> entryFaults;
};

// The entries whose names `wanted` accepts (folders never), each at most
// `entryLimit` bytes unpacked and all together at most `budget`, which they use
// up (entries may share their packed bytes: a small archive can claim a lot).
// The sizes are checked before anything is unpacked.
ZipContents readZip(std::string_view archive, const std::function<bool(std::string_view)>& wanted,
                    std::size_t entryLimit, std::size_t& budget);

// The CRC-32 of zip entries.
std::uint32_t zipCrc32(std::string_view bytes);

} // namespace kesu
