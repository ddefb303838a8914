// Pictures of the graphics screen in the browser, where there is no libpng:
// the same indexed PNG (four palette entries, 2 bits a pixel), compressed
// with the stb writer's deflate. The pixels equal the desktop's pictures; the
// compressed bytes may differ.
#include "platform/png.h"
#include "platform/safe_file.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma clang diagnostic pop

namespace platform {

namespace {

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(v >> shift & 0xFF);
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, stbiw__crc32(reinterpret_cast<unsigned char*>(body.data()),
                            static_cast<int>(body.size())));
}

std::string encode(const Framebuffer& frame) {
    // Each row: filter type 0, then four pixels a byte, the leftmost in the high bits.
    constexpr int kRow = 1 + kScreenWidth / 4;
    std::string rows(std::size_t{kRow} * kScreenHeight, '\0');
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; x += 4)
            rows[std::size_t{kRow} * y + 1 + x / 4] =
                static_cast<char>(frame.at(x, y) << 6 | frame.at(x + 1, y) << 4 |
                                  frame.at(x + 2, y) << 2 | frame.at(x + 3, y));
    int size = 0;
    unsigned char* deflated = stbi_zlib_compress(reinterpret_cast<unsigned char*>(rows.data()),
                                                 static_cast<int>(rows.size()), &size, 8);
    if (!deflated) return {};
    std::string idat(reinterpret_cast<char*>(deflated), static_cast<std::size_t>(size));
    std::free(deflated);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    put32(ihdr, kScreenWidth), put32(ihdr, kScreenHeight);
    ihdr +=
        std::string("\x02\x03\x00\x00\x00", 5); // 2 bits, palette, deflate, no filter, no interlace
    chunk(png, "IHDR", ihdr);
    std::string plte;
    for (const Rgb& c : kPalette)
        plte += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    chunk(png, "PLTE", plte);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", {});
    return png;
}

} // namespace

bool writeScreenPng(const std::string& path, const Framebuffer& frame, bool exclusive) {
    const std::string png = encode(frame);
    return !png.empty() && writePictureFile(path, png, exclusive);
}

} // namespace platform
