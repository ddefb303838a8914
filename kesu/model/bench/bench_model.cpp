// Simulated years per second of the exact yearly step.
#include "kesu/model/year.h"

#include <benchmark/benchmark.h>

namespace kesu {

using namespace kesu::literals;
namespace {

VillageState benchVillage() {
    VillageState s;
    auto& v = s.values;
    s.ageClass[1] = 120;
    s.ageClass[2] = 90;
    s.ageClass[3] = 150;
    s.ageClass[4] = 40;
    s.ageClassYears[1] = 9;
    s.ageClassYears[2] = 9;
    s.ageClassYears[3] = 32;
    v.population = 400;
    v.vegetationArea = 60;
    v.vegetationAreaMax = 80;
    v.landArea = 100;
    v.groundwaterPercent = 40;
    v.wellCount = 4;
    v.fieldWellCount = 2;
    v.herdSize = 800;
    v.predators = 200;
    v.capital = 200000;
    v.predatorControlPercent = 10;
    v.healthCarePercent = 20;
    v.birthRateBase = Real(0.35_x);
    v.predatorGrowthRate = Real(0.15_x);
    v.predatorKillRate = Real(0.5_x);
    // With 400 people this asks for 200 animals in the first year, well within the herd of 800.
    v.slaughterRate = Real(0.5_x);
    v.grainStock = 300;
    v.meatShare = Real(0.2_x);
    v.meatShareTarget = Real(0.3_x);
    v.dieselStock = 20000;
    v.dieselOrder = 30000;
    // With no heated stores, these machines and two pumps ask for 12000 + 4000 + 12000 + 24000 =
    // 52000 of diesel a year.
    v.tractors = 1;
    v.grainStoreUnits = 1;
    v.meatStoreUnits = 1;
    v.motorPumps = 2;
    // Any share above 1.1 is read by balanceEnergyAndLabour as 0.4, so the tractors split their
    // hours between herd and fields.
    v.tractorHerdShare = 2;
    v.priceLevel = 1000;
    v.groundwaterLossRate = Real(0.05_x);
    v.rainfallBase = 30;
    v.fodderPerArea = 20000;
    v.fertilizer = 10;
    v.youthEmigration = 1;
    for (int j = 1; j <= 18; ++j)
        s.prices[j] = Real(10 * j);
    s.dieselOrderThousands = 30;
    return s;
}

// One game of 20 years per iteration, so that no game drifts into an extreme state.
void BM_RunYear(benchmark::State& state) {
    const VillageState start = benchVillage();
    // Seeded once, outside the loop: the draws run on from game to game, so iterations meet
    // different weather.
    RandomSource random{12345u};
    constexpr int kYears = 20;
    for (auto _ : state) {
        VillageState s = start;
        for (int year = 0; year < kYears; ++year)
            runYear(s, random);
        // Keeps the result in use, so that the optimizer cannot drop the simulated years.
        benchmark::DoNotOptimize(s.values.capital);
    }
    // An item is one year, not one game, which makes the reported rate years per second.
    state.SetItemsProcessed(state.iterations() * kYears);
}
BENCHMARK(BM_RunYear);

} // namespace
} // namespace kesu
