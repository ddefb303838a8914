/*
 * Finds a zip's end record from the back, walks the central directory it points to and unpacks the
 * accepted entries through stb's inflate. A fault in the end record or the directory ends the
 * reading without entries, while a fault in one entry is noted under its name and the walk goes
 * on. Each offset taken from the archive is checked with fits before the fields behind it are
 * read.
 */
#include "kesu/overview/zip_archive.h"

#include <cstdint>
#include <cstdlib>

// The deflate decoder of the stb image reader: the same in the browser build.
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_NO_FAILURE_STRINGS
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace kesu {

namespace {

// Read as little-endian numbers, so 0x06054b50 stands in the file as the bytes 50 4b 05 06.
constexpr std::uint32_t kEndRecord = 0x06054b50, kDirectoryRecord = 0x02014b50,
                        kLocalRecord = 0x04034b50;
constexpr std::size_t kEndSize = 22, kDirectorySize = 46, kLocalSize = 30;

// Little-endian fields at a checked place of the archive.
struct LittleEndian {
    std::string_view data;
    // Subtracts instead of adding at + n, which could wrap where size_t has 32 bits. With 30
    // bytes, at 20 and n 10 fit, n 11 does not.
    bool fits(std::size_t at, std::size_t n) const {
        return at <= data.size() && n <= data.size() - at;
    }
    // Checks no bounds: the caller must have done so. The cast to uint8_t keeps bytes from 0x80 up
    // from being sign-extended where char is signed.
    std::uint32_t u16(std::size_t at) const {
        return static_cast<std::uint8_t>(data[at]) |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[at + 1])) << 8;
    }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
};

} // namespace

std::uint32_t zipCrc32(std::string_view bytes) {
    return stbiw__crc32(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())),
                        static_cast<int>(bytes.size()));
}

ZipContents readZip(std::string_view archive, const std::function<bool(std::string_view)>& wanted,
                    std::size_t entryLimit, std::size_t& budget) {
    ZipContents zip;
    const LittleEndian b{archive};
    // The end record stands in the last 22 bytes plus a comment of up to 64 KB.
    std::size_t end = std::string_view::npos;
    if (archive.size() >= kEndSize)
        for (std::size_t at = archive.size() - kEndSize;; --at) {
            // The comment length must reach exactly to the archive's end, so a chance signature
            // inside the comment is normally passed over.
            if (b.u32(at) == kEndRecord && at + kEndSize + b.u16(at + 20) == archive.size()) {
                end = at;
                break;
            }
            // Testing for 0 here stops the unsigned at from wrapping below zero.
            if (at == 0 || archive.size() - at > kEndSize + 0xffff) break;
        }
    if (end == std::string_view::npos) {
        zip.fault = ZipFault::notZip;
        return zip;
    }
    const std::uint32_t count = b.u16(end + 10), size = b.u32(end + 12), offset = b.u32(end + 16);
    // All ones in these fields mean that the real values stand in a zip64 record.
    if (count == 0xffff || size == 0xffffffff || offset == 0xffffffff) {
        zip.fault = ZipFault::unsupported;
        return zip;
    }
    if (b.u16(end + 4) != 0 || !b.fits(offset, size)) {
        zip.fault = ZipFault::damaged; // spanned archives are not read either
        return zip;
    }
    std::size_t at = offset;
    for (std::uint32_t k = 0; k < count; ++k) {
        // The fixed part must fit before its three length fields can be read. After a bad record
        // the next one cannot be found, so entries already read are dropped too.
        if (!b.fits(at, kDirectorySize) || b.u32(at) != kDirectoryRecord ||
            !b.fits(at, kDirectorySize + b.u16(at + 28) + b.u16(at + 30) + b.u16(at + 32))) {
            zip.fault = ZipFault::damaged;
            zip.entries.clear();
            zip.entryFaults.clear();
            return zip;
        }
        const std::uint32_t flags = b.u16(at + 8), method = b.u16(at + 10), crc = b.u32(at + 16),
                            packed = b.u32(at + 20), unpacked = b.u32(at + 24),
                            local = b.u32(at + 42);
        std::string name(archive.substr(at + kDirectorySize, b.u16(at + 28)));
        // Moves on before any continue, so skipped and refused entries still advance the walk.
        at += kDirectorySize + b.u16(at + 28) + b.u16(at + 30) + b.u16(at + 32);
        if (name.empty() || name.back() == '/' || !wanted(name)) continue;

        auto refuse = [&](ZipFault f) { zip.entryFaults.push_back({name, f}); };
        if ((flags & 1) != 0 || (method != 0 && method != 8) || packed == 0xffffffff ||
            unpacked == 0xffffffff)
            refuse(ZipFault::unsupported);
        else if (unpacked > entryLimit)
            refuse(ZipFault::tooLarge);
        else if (unpacked > budget)
            refuse(ZipFault::overBudget);
        else if (!b.fits(local, kLocalSize) || b.u32(local) != kLocalRecord)
            refuse(ZipFault::damaged);
        else {
            // The local header has its own name and extra lengths, which may differ from the
            // directory's. With local 100, a name of 5 and no extra field, the data starts at 135.
            const std::size_t data = local + kLocalSize + b.u16(local + 26) + b.u16(local + 28);
            if (!b.fits(data, packed) || (method == 0 && packed != unpacked)) {
                refuse(ZipFault::damaged);
                continue;
            }
            // Charged before unpacking and not given back if decoding or the checksum fails.
            budget -= unpacked;
            std::string bytes(unpacked, '\0');
            if (method == 0) {
                bytes.assign(archive.substr(data, packed));
            } else if (unpacked > 0) {
                // The decoder reads a few bytes ahead of the stream's end:
                // zeros stand there, whatever follows in the archive.
                std::string packedBytes(archive.substr(data, packed));
                packedBytes.append(8, '\0');
                // Returns the number of bytes written, or -1 on failure, which includes output
                // that outgrows the buffer. Anything but the declared size is therefore damage.
                if (stbi_zlib_decode_noheader_buffer(
                        bytes.data(), static_cast<int>(unpacked), packedBytes.data(),
                        static_cast<int>(packedBytes.size())) != static_cast<int>(unpacked)) {
                    refuse(ZipFault::damaged);
                    continue;
                }
            }
            if (zipCrc32(bytes) != crc)
                refuse(ZipFault::badChecksum);
            else
                zip.entries.push_back({std::move(name), std::move(bytes)});
        }
    }
    return zip;
}

} // namespace kesu
