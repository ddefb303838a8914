// How long each chart takes to draw in window A, text block and year label
// included, over a village of fifteen years played.
#include "kesu/reports/charts.h"
#include "kesu/screen/windows.h"
#include "platform/headless.h"
#include "platform/machine.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace kesu {

// A function-local static gives every caller the same village, built on the first call. Nothing
// here fills it: the benchmarks pass their own state to the draw functions.
VillageState& ReportsVillage() {
    static VillageState village;
    return village;
}

namespace {

VillageState FifteenYears() {
    VillageState v;
    // ShownYears caps 20 at the history's length, so a chart shows the whole history, not 20
    // years.
    v.year = 20;
    v.yearText = " 20";
    for (int k = 1; k <= 15; ++k) {
        v.rainfallHistory[k] = Real(20 + 3 * k);
        v.temperatureHistory[k] = Real(27 + k % 6);
        v.herdHistory[k] = static_cast<std::int16_t>(250 * k);
        v.populationHistory[k] = static_cast<std::int16_t>(80 * k);
    }
    // The classes add up to 300 + 250 + 500 + 150 = 1200, which matches populationTotal and the
    // last populationHistory value, 80 x 15.
    v.ageClass[1] = 300, v.ageClass[2] = 250, v.ageClass[3] = 500, v.ageClass[4] = 150;
    v.populationTotal = 1200;
    v.values.landArea = Real(100);
    v.values.vegetationArea = Real(63);
    v.values.fieldArea = Real(12);
    return v;
}

void DrawChart(benchmark::State& state, const std::function<void(const VillageState&)>& draw) {
    // The order matters: the machine is built on the frontend and must be current before
    // InitScreen, and destruction runs in reverse. This setup stays outside the timed loop.
    platform::HeadlessFrontend frontend({});
    platform::Machine machine(frontend);
    platform::CurrentMachine current(machine);
    InitScreen();
    DrawFrame();
    const VillageState v = FifteenYears();
    for (auto _ : state) {
        SelectWindow('A');
        draw(v);
        benchmark::DoNotOptimize(machine.graphics().frame().pixels.data());
    }
}

void LandUseChart(benchmark::State& s) {
    // ComputeLandUse runs in each iteration, so its cost is part of the time measured.
    DrawChart(s, [](const VillageState& v) { DrawLandUseChart(v, ComputeLandUse(v)); });
}
void ClimateChart(benchmark::State& s) {
    DrawChart(s, [](const VillageState& v) { DrawClimateChart(v); });
}
void HerdChart(benchmark::State& s) {
    DrawChart(s, [](const VillageState& v) { DrawHerdChart(v); });
}
void PopulationChart(benchmark::State& s) {
    DrawChart(s, [](const VillageState& v) { DrawPopulationChart(v); });
}
void DevelopmentChart(benchmark::State& s) {
    DrawChart(s, [](const VillageState& v) { DrawDevelopmentChart(v); });
}

BENCHMARK(LandUseChart);
BENCHMARK(ClimateChart);
BENCHMARK(HerdChart);
BENCHMARK(PopulationChart);
BENCHMARK(DevelopmentChart);

} // namespace
} // namespace kesu
