#include "platform/terminal/pixels.h"

#include "platform/terminal/tests/pixel_terminal.h"

#include <gtest/gtest.h>

namespace platform::terminal {
namespace {

using test::PixelTerminal;

std::size_t count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

void fill(Framebuffer& f, int left, int top, int right, int bottom, int (*colour)(int, int)) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            f.set(x, y, static_cast<std::uint8_t>(colour(x, y) & 3));
}

// Screens one after another, each sent as a change to the one before.
std::vector<Framebuffer> screens() {
    std::vector<Framebuffer> s(1);
    auto next = [&s] {
        s.push_back(s.back());
        return &s.back();
    };
    next()->set(100, 50, kLightMagenta);
    fill(*next(), 96, 48, 128, 56, [](int x, int y) { return x / 3 + y; }); // all four colours
    Framebuffer* apart = next(); // far apart: top left, bottom right
    apart->set(0, 0, kWhite), apart->set(319, 199, kLightCyan);
    fill(*next(), 0, 0, 320, 200, [](int x, int y) { return (x * 7 + y * 13 + x * y) % 5; });
    fill(*next(), 30, 10, 290, 190, [](int x, int y) { return x > y ? 1 : 2; });
    s.push_back(Framebuffer{});
    return s;
}

struct Mode {
    PixelProtocol protocol;
    int cellWidth, cellHeight;
};

class PixelsTest : public testing::TestWithParam<Mode> {};

// Decoded as a terminal would, every update leaves exactly the framebuffer on
// the screen, the changes drawn over what was there.
TEST_P(PixelsTest, EachChangeComposesOntoThePictureShown) {
    Mode m = GetParam();
    PixelWriter w(m.protocol, m.cellWidth, m.cellHeight);
    PixelTerminal terminal(m.protocol, m.cellWidth, m.cellHeight);
    std::vector<Framebuffer> s = screens();
    for (std::size_t i = 0; i < s.size(); ++i) {
        ASSERT_TRUE(terminal.feed(w.update(s[i]))) << i << ": " << terminal.error();
        EXPECT_EQ(terminal.differences(s[i]), "") << "screen " << i;
        if (i > 0) {
            EXPECT_NE(terminal.differences(s[i - 1]), "") << "screen " << i;
        }
    }
    EXPECT_EQ(w.update(s.back()), "");
    // Resized cells: all again, in the new size.
    w.invalidate(m.cellWidth + 1, m.cellHeight + 3);
    PixelTerminal resized(m.protocol, m.cellWidth + 1, m.cellHeight + 3);
    ASSERT_TRUE(resized.feed(w.update(s[3]))) << resized.error();
    EXPECT_EQ(resized.differences(s[3]), "");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PixelsTest,
    testing::Values(Mode{PixelProtocol::Kitty, 10, 20}, Mode{PixelProtocol::Sixel, 10, 20},
                    Mode{PixelProtocol::Sixel, 16, 32}, Mode{PixelProtocol::Sixel, 7, 15}),
    [](const testing::TestParamInfo<Mode>& i) {
        return (i.param.protocol == PixelProtocol::Kitty ? "Kitty" : std::string("Sixel")) +
               std::to_string(i.param.cellWidth) + "x" + std::to_string(i.param.cellHeight);
    });

TEST(PixelsTest, OnePixelChangedSendsOneCell) {
    for (auto [protocol, start, size] :
         {std::tuple{PixelProtocol::Kitty, "\x1b_Ga=T", "c=1,r=1,"},
          std::tuple{PixelProtocol::Sixel, "\x1bP", "\"1;1;10;20"}}) {
        SCOPED_TRACE(protocol == PixelProtocol::Kitty ? "kitty" : "sixel");
        PixelWriter w(protocol, 10, 20);
        Framebuffer frame;
        EXPECT_EQ(count(w.update(frame), start), 1u); // the whole screen at first
        frame.set(100, 50, kLightMagenta);            // cell 25 of row 6
        std::string one = w.update(frame);
        EXPECT_EQ(count(one, start), 1u) << one;
        EXPECT_EQ(one.rfind("\x1b[7;26H", 0), 0u) << testing::PrintToString(one.substr(0, 12));
        EXPECT_NE(one.find(size), std::string::npos) << one;
    }
    EXPECT_EQ(PixelWriter(PixelProtocol::Kitty, 10, 20).remove(), "\x1b_Ga=d,d=A,q=2\x1b\\");
    EXPECT_EQ(PixelWriter(PixelProtocol::Sixel, 10, 20).remove(), "");
}

// Kitty keeps every image until it is deleted: one hidden under newer ones goes.
TEST(PixelsTest, KittyDeletesTheImagesNoLongerSeen) {
    PixelWriter w(PixelProtocol::Kitty, 10, 20);
    PixelTerminal terminal(PixelProtocol::Kitty, 10, 20);
    Framebuffer frame;
    ASSERT_TRUE(terminal.feed(w.update(frame)));
    for (int i = 0; i < 50; ++i) {
        frame.set(100, 50, static_cast<std::uint8_t>(i % 3 + 1));
        ASSERT_TRUE(terminal.feed(w.update(frame))) << terminal.error();
    }
    EXPECT_EQ(terminal.images(), 2u); // the first screen and the last change over it
    fill(frame, 0, 0, 320, 200, [](int x, int y) { return x + y + 1; });
    ASSERT_TRUE(terminal.feed(w.update(frame))) << terminal.error();
    EXPECT_EQ(terminal.images(), 1u);
    EXPECT_EQ(terminal.differences(frame), "");
}

// The bytes of a pass as a terminal reads them: a repeat where it is shorter,
// nothing after the last sixel set.
std::size_t passBytes(const std::vector<int>& widths, const std::vector<std::uint8_t>& values) {
    std::vector<std::uint8_t> line;
    for (std::size_t i = 0; i < widths.size(); ++i)
        line.insert(line.end(), static_cast<std::size_t>(widths[i]), values[i]);
    while (!line.empty() && line.back() == 0)
        line.pop_back();
    std::size_t bytes = 0;
    for (std::size_t x = 0; x < line.size();) {
        std::size_t run = 1;
        while (x + run < line.size() && line[x + run] == line[x])
            ++run;
        bytes += std::min(run, 2 + std::to_string(run).size());
        x += run;
    }
    return bytes;
}

// Every choice of sixels tried: none is shorter than the one picked, and the
// one picked sets all it must and nothing it may not.
TEST(CheapestSixelPassTest, NoChoiceIsShorter) {
    struct Case {
        std::vector<int> widths;
        std::vector<std::uint8_t> must, allowed;
    };
    std::vector<Case> cases = {
        {{5}, {0}, {7}},                     // nothing to set
        {{3, 1, 3}, {1, 0, 1}, {1, 0, 1}},   // a gap that must stay
        {{3, 1, 3}, {1, 0, 1}, {1, 1, 1}},   // a gap that may be drawn over: one run
        {{4, 4, 4}, {1, 2, 1}, {3, 3, 3}},   // one value that holds all
        {{9, 1, 9}, {1, 0, 2}, {7, 7, 6}},   // 9 + 1 is a longer repeat, 10 as dear as 9
        {{95, 4, 95}, {1, 0, 1}, {1, 1, 1}}, // over a hundred, a digit more
        {{2, 2, 2, 2}, {1, 2, 1, 2}, {3, 3, 3, 3}},
        {{1000, 1}, {0, 4}, {0, 4}}, // a long run of zeros first
    };
    // And small random ones: three bits, so that every choice can be tried.
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 300; ++i) {
        Case c;
        std::size_t spans = 1 + next(4);
        for (std::size_t k = 0; k < spans; ++k) {
            auto allowed = static_cast<std::uint8_t>(next(8));
            c.widths.push_back(static_cast<int>(1 + next(next(2) ? 4 : 12)));
            c.allowed.push_back(allowed);
            c.must.push_back(static_cast<std::uint8_t>(allowed & next(8)));
        }
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        std::vector<std::uint8_t> picked;
        int bytes = cheapestSixelPass(c.widths, c.must, c.allowed, picked);
        ASSERT_EQ(picked.size(), c.widths.size());
        std::string what = testing::PrintToString(c.widths) + " " + testing::PrintToString(c.must) +
                           " " + testing::PrintToString(c.allowed);
        for (std::size_t k = 0; k < picked.size(); ++k) {
            EXPECT_EQ(picked[k] & c.must[k], c.must[k]) << what;
            EXPECT_EQ(picked[k] & ~c.allowed[k], 0) << what;
        }
        EXPECT_EQ(passBytes(c.widths, picked), static_cast<std::size_t>(bytes)) << what;
        // All choices: each span any value between what it must and may set.
        std::size_t fewest = SIZE_MAX;
        std::vector<std::uint8_t> v(c.widths.size());
        auto tryAll = [&](auto&& self, std::size_t k) -> void {
            if (k == v.size()) {
                fewest = std::min(fewest, passBytes(c.widths, v));
                return;
            }
            for (int value = 0; value < 64; ++value)
                if ((value & c.must[k]) == c.must[k] && (value & ~c.allowed[k]) == 0)
                    v[k] = static_cast<std::uint8_t>(value), self(self, k + 1);
        };
        tryAll(tryAll, 0);
        EXPECT_EQ(static_cast<std::size_t>(bytes), fewest) << what;
    }
}

TEST(ChangedRectsTest, GathersCellsIntoFewRectangles) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> pixels; // changed pixels
        int gap, rowGap;
        std::vector<CellRect> rects;
    };
    std::vector<Case> cases = {
        {"nothing", {}, 2, 0, {}},
        {"one cell", {{5, 9}}, 2, 0, {{1, 1, 1, 1}}},
        {"two cells in a cell's pixels", {{4, 8}, {7, 15}}, 2, 0, {{1, 1, 1, 1}}},
        {"a gap that is joined", {{0, 0}, {12, 0}}, 2, 0, {{0, 0, 4, 1}}},
        {"a gap too wide", {{0, 0}, {16, 0}}, 2, 0, {{0, 0, 1, 1}, {4, 0, 1, 1}}},
        {"rows next to each other", {{0, 0}, {8, 8}}, 2, 0, {{0, 0, 3, 2}}},
        {"rows apart", {{0, 0}, {0, 16}}, 2, 0, {{0, 0, 1, 1}, {0, 2, 1, 1}}},
        {"rows apart, joined", {{0, 0}, {0, 16}}, 2, 1, {{0, 0, 1, 3}}},
        {"the last cell", {{319, 199}}, 2, 0, {{79, 24, 1, 1}}},
    };
    for (const Case& c : cases) {
        Framebuffer a, b;
        for (auto [x, y] : c.pixels)
            b.set(x, y, kWhite);
        EXPECT_EQ(changedRects(a, b, c.gap, c.rowGap), c.rects) << c.what;
    }
}

} // namespace
} // namespace platform::terminal
