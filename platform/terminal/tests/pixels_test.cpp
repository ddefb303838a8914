#include "platform/terminal/pixels.h"

#include <gtest/gtest.h>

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

TEST(Pixels, KittyReplacesATileAndTakesAllPicturesOffAtTheEnd) {
    PixelWriter w(PixelProtocol::Kitty, 10, 20);
    Framebuffer frame;
    w.update(frame);
    frame.set(0, 0, kWhite);
    std::string one = w.update(frame);
    EXPECT_EQ(one.rfind("\x1b[1;1H\x1b_Ga=d,d=C,q=2\x1b\\", 0), 0u)
        << testing::PrintToString(one.substr(0, 30));
    EXPECT_EQ(w.remove(), "\x1b_Ga=d,d=A,q=2\x1b\\");
    EXPECT_EQ(PixelWriter(PixelProtocol::Sixel, 10, 20).remove(), "");
}

} // namespace
} // namespace platform::terminal
