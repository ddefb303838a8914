// What the terminal is sent: bytes per key press in a menu, per chart and per
// whole screen, for the text screen, the graphics screen as text and as kitty
// or sixel pictures (sixels in cells of 10 x 20 and of 16 x 32 pixels, what
// tmux reports). The counters (bytes per change) are the measure; the times
// are the cost. Goals: a menu key under 500 bytes in kitty and 1,000 in
// sixels, a whole screen under 6 KB and 12 KB, each in well under 5 ms.
#include "platform/console.h"
#include "platform/terminal/demo/demo_screen.h"
#include "platform/terminal/graphics_text.h"
#include "platform/terminal/picture.h"
#include "platform/terminal/pixels.h"

#include <benchmark/benchmark.h>

namespace platform::terminal {
namespace {

// The menu screen before and after one key: the mark moves, the key's code shows.
void drawMenuScreen(Graphics& g, int mark, const std::string& key, bool chart) {
    g.reset();
    demo::drawDemoFrame(g);
    demo::drawMenu(g, mark);
    demo::drawWork(g, key, chart);
    demo::drawMessage(g, "Pfeile: Wahl  c: Grafik  t: Text");
}

struct ScreenPair {
    Framebuffer before, after;
};

ScreenPair menuKey() {
    Graphics g;
    ScreenPair s;
    drawMenuScreen(g, 0, "0 72", false);
    s.before = g.frame();
    drawMenuScreen(g, 1, "0 80", false);
    s.after = g.frame();
    return s;
}

ScreenPair chart() {
    Graphics g;
    ScreenPair s;
    drawMenuScreen(g, 0, "99", false);
    s.before = g.frame();
    drawMenuScreen(g, 0, "99", true);
    s.after = g.frame();
    return s;
}

// Bytes to go from `before` to `after`, the text rendering.
void textRendering(benchmark::State& state, const ScreenPair& s) {
    ScreenTextLayout layout = demo::threeWindows();
    PictureWriter w(ColourMode::Truecolour);
    w.update(graphicsTextPicture(s.before, layout, 25));
    std::size_t bytes = 0, changes = 0;
    bool forth = true;
    for (auto _ : state) {
        std::string out = w.update(graphicsTextPicture(forth ? s.after : s.before, layout, 25));
        if (forth) bytes += out.size(), ++changes;
        forth = !forth;
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] =
        changes ? static_cast<double>(bytes) / static_cast<double>(changes) : 0;
}

void pixels(benchmark::State& state, const ScreenPair& s, PixelProtocol protocol,
            int cellWidth = 10, int cellHeight = 20) {
    PixelWriter w(protocol, cellWidth, cellHeight);
    w.update(s.before);
    std::size_t bytes = 0, changes = 0;
    bool forth = true;
    for (auto _ : state) {
        std::string out = w.update(forth ? s.after : s.before);
        if (forth) bytes += out.size(), ++changes;
        forth = !forth;
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] =
        changes ? static_cast<double>(bytes) / static_cast<double>(changes) : 0;
}

// The whole screen sent anew, as after the text screen.
void wholeScreen(benchmark::State& state, PixelProtocol protocol, int cellWidth, int cellHeight) {
    Framebuffer frame = chart().after;
    PixelWriter w(protocol, cellWidth, cellHeight);
    std::size_t bytes = 0, changes = 0;
    for (auto _ : state) {
        w.invalidate(cellWidth, cellHeight);
        std::string out = w.update(frame);
        bytes += out.size(), ++changes;
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] =
        changes ? static_cast<double>(bytes) / static_cast<double>(changes) : 0;
}

void BM_MenuKeyText(benchmark::State& state) {
    textRendering(state, menuKey());
}
void BM_ChartText(benchmark::State& state) {
    textRendering(state, chart());
}
void BM_MenuKeyKitty(benchmark::State& state) {
    pixels(state, menuKey(), PixelProtocol::Kitty);
}
void BM_ChartKitty(benchmark::State& state) {
    pixels(state, chart(), PixelProtocol::Kitty);
}
void BM_WholeScreenKitty(benchmark::State& state) {
    wholeScreen(state, PixelProtocol::Kitty, 10, 20);
}
void BM_MenuKeySixel(benchmark::State& state) {
    pixels(state, menuKey(), PixelProtocol::Sixel);
}
void BM_ChartSixel(benchmark::State& state) {
    pixels(state, chart(), PixelProtocol::Sixel);
}
void BM_WholeScreenSixel(benchmark::State& state) {
    wholeScreen(state, PixelProtocol::Sixel, 10, 20);
}
void BM_MenuKeySixel16x32(benchmark::State& state) {
    pixels(state, menuKey(), PixelProtocol::Sixel, 16, 32);
}
void BM_ChartSixel16x32(benchmark::State& state) {
    pixels(state, chart(), PixelProtocol::Sixel, 16, 32);
}
void BM_WholeScreenSixel16x32(benchmark::State& state) {
    wholeScreen(state, PixelProtocol::Sixel, 16, 32);
}

// The text screen: a full page of yellow on red, then one typed character echoed.
void BM_TextScreenKey(benchmark::State& state) {
    TextConsole con;
    con.setColours(kTextYellow, kTextRed);
    con.clear();
    for (int r = 1; r <= 24; ++r)
        con.write(
            " REPORT ON YEAR                   :       1                                    ");
    con.locate(17, 58);
    TextConsole typed = con;
    typed.write('7');
    PictureWriter w(ColourMode::Truecolour);
    std::size_t full = w.update(consolePicture(con)).size();
    std::size_t bytes = 0, changes = 0;
    bool forth = true;
    for (auto _ : state) {
        std::string out = w.update(consolePicture(forth ? typed : con));
        if (forth) bytes += out.size(), ++changes;
        forth = !forth;
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] =
        changes ? static_cast<double>(bytes) / static_cast<double>(changes) : 0;
    state.counters["full_screen_bytes"] = static_cast<double>(full);
}

BENCHMARK(BM_MenuKeyText);
BENCHMARK(BM_ChartText);
BENCHMARK(BM_MenuKeyKitty);
BENCHMARK(BM_ChartKitty);
BENCHMARK(BM_WholeScreenKitty);
BENCHMARK(BM_MenuKeySixel);
BENCHMARK(BM_ChartSixel);
BENCHMARK(BM_WholeScreenSixel);
BENCHMARK(BM_MenuKeySixel16x32);
BENCHMARK(BM_ChartSixel16x32);
BENCHMARK(BM_WholeScreenSixel16x32);
BENCHMARK(BM_TextScreenKey);

} // namespace
} // namespace platform::terminal
