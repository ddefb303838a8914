#include "platform/graphics.h"
#include "platform/recognise.h"

#include <benchmark/benchmark.h>

static void FullFrameDrawAndRecognise(benchmark::State& state) {
    platform::Graphics g;
    for (auto _ : state) {
        g.clearDevice();
        g.outTextXY(0, 0, "A");
        auto cells = platform::recogniseGrid(g.frame(), platform::TextGrid{});
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(FullFrameDrawAndRecognise);
