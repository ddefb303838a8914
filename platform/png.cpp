/*
 * Converts between the four-colour screen and PNG through libpng, with palette indices as the
 * pixels. Writing builds the whole picture in a string first, so a file is touched only once
 * encoding has succeeded. libpng reports an error by jumping back to the setjmp of the function
 * that called it, and each such function frees its libpng structs on one path after that point,
 * whether or not it failed.
 */
#include "platform/png.h"

#include "platform/safe_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <png.h>
#include <unistd.h>

namespace platform {

namespace {

// The header, the palette and the pixels of a rectangle of the screen, 2 bits a pixel.
void writeRows(png_structp png, png_infop info, const Framebuffer& frame, int left, int top,
               int width, int height) {
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 2,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[4];
    for (int i = 0; i < 4; ++i)
        palette[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
    png_set_PLTE(png, info, palette, 4);
    png_write_info(png, info);
    // Room for a full screen row at four pixels a byte, so width must not exceed kScreenWidth.
    png_byte row[kScreenWidth / 4];
    for (int y = top; y < top + height; ++y) {
        // Pixels are ORed in, so each row has to start from zero.
        std::fill(std::begin(row), std::end(row), png_byte{0});
        // The leftmost pixel takes the highest bits: x = 5 lands in row[1], shifted left by 4.
        for (int x = 0; x < width; ++x)
            row[x / 4] =
                static_cast<png_byte>(row[x / 4] | frame.at(left + x, y) << (6 - 2 * (x % 4)));
        png_write_row(png, row);
    }
}

// Called by libpng for each piece of output; the io pointer is the string given to
// png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

} // namespace

std::string screenPngBytes(const Framebuffer& frame, int left, int top, int width, int height) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &bytes, appendBytes, nullptr);
        // Filters gain nothing on four colours; level 9 saves 4 % at three times the time.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 6);
        writeRows(png, info, frame, left, top, width, height);
        png_write_end(png, nullptr);
    } else {
        // Also reached by the jump after an error, when the string may hold part of a picture; an
        // empty result tells the caller of the failure.
        bytes.clear();
    }
    // Either struct is null if its creation failed, and then a null pointer is passed in place of
    // its address.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return bytes;
}

bool writeScreenPng(const std::string& path, const Framebuffer& frame, bool exclusive) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false; // read after a longjmp
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &bytes, appendBytes, nullptr);
        writeRows(png, info, frame, 0, 0, kScreenWidth, kScreenHeight);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Nothing that may change errno should follow the write: the screen print looks for EEXIST
    // there to pick another name.
    return ok && writePictureFile(path, bytes, exclusive);
}

std::optional<Framebuffer> readScreenPng(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Made before setjmp, so a jump out of libpng does not skip its destructor.
    auto frame = std::make_unique<Framebuffer>();
    volatile bool ok = false; // read after a longjmp
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        // The row buffer holds kScreenWidth bytes, so a picture of another size is refused before
        // any row is read.
        if (png_get_image_width(png, info) == kScreenWidth &&
            png_get_image_height(png, info) == kScreenHeight &&
            png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
            png_set_packing(png); // one byte per pixel: the palette index
            png_read_update_info(png, info);
            png_byte row[kScreenWidth];
            for (int y = 0; y < kScreenHeight; ++y) {
                png_read_row(png, row, nullptr);
                // A file may use more than four colours; the mask folds higher indices into 0 to
                // 3, so 5 becomes 1.
                for (int x = 0; x < kScreenWidth; ++x)
                    frame->set(x, y, row[x] & 3);
            }
            png_read_end(png, nullptr);
            ok = true;
        }
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(file);
    if (!ok) return std::nullopt;
    return *frame;
}

} // namespace platform
