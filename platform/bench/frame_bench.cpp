// A full frame as the chart screens make it: frame, three windows of text,
// two pies of four slices, then the whole screen read back as text.
#include "platform/graphics.h"
#include "platform/recognise.h"
#include "platform/screen_text.h"
#include "platform/terminal/demo/demo_screen.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void drawChartFrame(platform::Graphics& g) {
    using namespace platform;
    // Each frame starts from the same state, so every round of a benchmark does equal work.
    g.reset();
    g.rectangle(0, 0, 58, 172);
    g.rectangle(60, 0, 319, 172);
    g.rectangle(0, 174, 319, 199);
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // c of "ck" would become part of \x81. The same goes for "che" below.
    const std::string menu = "Zur\x81"
                             "ck";
    g.setViewport(2, 2, 57, 170);
    // 21 rows of 8 pixels take 168 of the window's 169 lines.
    for (int r = 0; r < 21; ++r)
        g.outTextXY(0, 8 * r, menu);
    g.setViewport(62, 2, 318, 171);
    for (int r = 0; r < 21; r += 2)
        g.outTextXY(0, 8 * r,
                    "Landnutzung im Jahr 12 (Fl\x84"
                    "che)");
    g.circle(40, 48, 35);
    // The fill style applies to the slices drawn after it, so it is set before each one. The
    // angles 0 to 120 and 120 to 360 close the circle.
    g.setFillStyle(kThickSlashFill, 1);
    g.pieSlice(40, 48, 0, 120, 35);
    g.setFillStyle(kCloseDotFill, 3);
    g.pieSlice(40, 48, 120, 360, 35);
    g.circle(40, 128, 35);
    g.setFillStyle(kThinSlashFill, 2);
    g.pieSlice(40, 128, 0, 200, 35);
    g.setFillStyle(kThickSlashFill, 1);
    g.pieSlice(40, 128, 200, 360, 35);
    g.setViewport(2, 176, 317, 197);
    g.outTextXY(0, 0, "Weiter mit der Leertaste");
}

void FullFrameDraw(benchmark::State& state) {
    platform::Graphics g;
    for (auto _ : state) {
        drawChartFrame(g);
        // Keeps the compiler from dropping drawing work whose pixels nothing else reads.
        benchmark::DoNotOptimize(g.frame().pixels.data());
    }
}
BENCHMARK(FullFrameDraw);

void FullFrameRecognise(benchmark::State& state) {
    platform::Graphics g;
    // Drawn once outside the loop, so only the reading back is timed.
    drawChartFrame(g);
    const platform::ScreenTextLayout layout = platform::terminal::demo::threeWindows();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::graphicsScreenText(g.frame(), layout));
}
BENCHMARK(FullFrameRecognise);

// Times both steps together, as a program pays for them when each new frame is also read as text.
void FullFrameDrawAndRecognise(benchmark::State& state) {
    platform::Graphics g;
    const platform::ScreenTextLayout layout = platform::terminal::demo::threeWindows();
    for (auto _ : state) {
        drawChartFrame(g);
        benchmark::DoNotOptimize(platform::graphicsScreenText(g.frame(), layout));
    }
}
BENCHMARK(FullFrameDrawAndRecognise);

} // namespace
