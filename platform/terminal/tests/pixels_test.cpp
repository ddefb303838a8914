#include "platform/terminal/pixels.h"

#include "platform/terminal/base64.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace platform::terminal {
namespace {

std::size_t count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

struct Protocol {
    PixelProtocol protocol;
    const char* start;       // how one picture begins
    std::size_t wholeScreen; // pictures for the whole screen
};

class Pixels : public testing::TestWithParam<Protocol> {};

TEST_P(Pixels, OnlyTheTilesThatChangedAreSentAgain) {
    PixelWriter w(GetParam().protocol, 10, 20);
    Framebuffer frame;
    std::string first = w.update(frame);
    EXPECT_EQ(count(first, GetParam().start), GetParam().wholeScreen);
    EXPECT_EQ(w.update(frame), "");
    frame.set(100, 50, kLightMagenta); // tile 3 (pixels 96..127) of row 6 (pixels 48..55)
    std::string one = w.update(frame);
    EXPECT_EQ(count(one, GetParam().start), 1u);
    EXPECT_EQ(one.rfind("\x1b[7;25H", 0), 0u) << testing::PrintToString(one.substr(0, 12));
    w.invalidate(9, 18);
    EXPECT_EQ(count(w.update(frame), GetParam().start), GetParam().wholeScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Both, Pixels,
    // Kitty: every tile of 8 x 1 cells alone; sixels: a row's changed tiles as one.
    testing::Values(Protocol{PixelProtocol::Kitty, "\x1b_Ga=T", 250},
                    Protocol{PixelProtocol::Sixel, "\x1bP", 25}));

// The kitty escape of one tile: its keys and its pixels, base64 and zlib undone.
struct KittyPicture {
    std::string keys;
    std::vector<std::uint8_t> rgb;
};

KittyPicture decodeKitty(const std::string& escape) {
    KittyPicture p;
    std::size_t semicolon = escape.find(';');
    EXPECT_EQ(escape.rfind("\x1b_G", 0), 0u);
    EXPECT_TRUE(escape.ends_with("\x1b\\"));
    if (semicolon == std::string::npos || escape.size() < semicolon + 3) return p;
    p.keys = escape.substr(3, semicolon - 3);
    std::optional<std::string> deflated =
        base64Decode(std::string_view(escape).substr(semicolon + 1, escape.size() - semicolon - 3));
    EXPECT_TRUE(deflated);
    if (!deflated) return p;
    p.rgb.resize(32 * 8 * 3 + 1); // one byte more shows a picture too large
    uLongf size = p.rgb.size();
    EXPECT_EQ(uncompress(p.rgb.data(), &size, reinterpret_cast<const Bytef*>(deflated->data()),
                         deflated->size()),
              Z_OK);
    p.rgb.resize(size);
    return p;
}

TEST(Pixels, KittyTileIsTheFramesPixelsDeflatedUnderTheTilesId) {
    PixelWriter w(PixelProtocol::Kitty, 10, 20);
    Framebuffer frame;
    w.update(frame);
    // Tile 3 of row 6: screen pixels 96..127 x 48..55, all four colours in it.
    for (int y = 48; y < 56; ++y)
        for (int x = 96; x < 128; ++x)
            frame.set(x, y, static_cast<std::uint8_t>((x / 3 + y) % 4));
    std::string one = w.update(frame);
    ASSERT_EQ(one.rfind("\x1b[7;25H", 0), 0u) << testing::PrintToString(one.substr(0, 12));
    KittyPicture p = decodeKitty(one.substr(7));
    // Sent again under its id, the picture replaces the one there: nothing is deleted.
    EXPECT_EQ(p.keys, "a=T,s=32,v=8,c=8,r=1,f=24,o=z,i=64,p=1,q=2");
    std::vector<std::uint8_t> tile;
    for (int y = 48; y < 56; ++y)
        for (int x = 96; x < 128; ++x) {
            const Rgb& c = kPalette[frame.at(x, y)];
            tile.insert(tile.end(), {c.r, c.g, c.b});
        }
    EXPECT_EQ(p.rgb, tile);
    EXPECT_EQ(w.remove(), "\x1b_Ga=d,d=A,q=2\x1b\\");
    EXPECT_EQ(PixelWriter(PixelProtocol::Sixel, 10, 20).remove(), "");
}

} // namespace
} // namespace platform::terminal
