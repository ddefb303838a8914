/*
 * Writes framebuffers as PNG files and reads them back, checking the pixels, the indexed format in
 * the raw bytes, and that an exclusive write refuses an existing file.
 */
#include "platform/png.h"

#include "tempdir.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Png, WrittenPictureReadsBackPixelForPixel) {
    test::TempDir dir;
    Framebuffer frame;
    // Uses all four colours with neighbours that differ: row 0 starts 0, 3, 2, 1.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            frame.set(x, y, static_cast<std::uint8_t>((x * 7 + y * 3) % 4));
    ASSERT_TRUE(writeScreenPng("a.png", frame));
    auto back = readScreenPng("a.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, frame);
    // Indexed with the four palette colours: colour type 3, bit depth 2.
    std::string bytes = testsupport::FileBytes("a.png");
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(bytes[24], 2);
    EXPECT_EQ(bytes[25], 3);
    // The explicit length is needed because the palette starts with zero bytes, which would
    // otherwise end the string.
    EXPECT_NE(bytes.find(std::string("PLTE\x00\x00\x00\x55\xFF\xFF\xFF\x55\xFF\xFF\xFF\xFF", 16)),
              std::string::npos);
}

TEST(Png, ExclusiveWriteNeverOverwrites) {
    test::TempDir dir;
    testsupport::WriteBytes("b.png", "keep");
    EXPECT_FALSE(writeScreenPng("b.png", Framebuffer{}, true));
    EXPECT_EQ(testsupport::FileBytes("b.png"), "keep");
    EXPECT_FALSE(readScreenPng("b.png"));
}

} // namespace
} // namespace platform
