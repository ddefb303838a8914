// The costs of one year line, one reply, and one whole game of the model.
#include "morv5/chief_sim.h"
#include "morv5/replies.h"
#include "morv5/results_file.h"

#include <benchmark/benchmark.h>

namespace {

void YearLineOfFirstReport(benchmark::State& state) {
    morv5::ChanceState chance;
    morv5::ChiefSim sim(chance);
    // Set up once outside the timed loop: year 1 has 105 inhabitants, and only YearLine is
    // measured.
    sim.newGame();
    sim.beginYear();
    const morv5::ReportRow row = morv5::CurrentReportRow(sim.state());
    for (auto _ : state)
        benchmark::DoNotOptimize(morv5::YearLine(row));
}
BENCHMARK(YearLineOfFirstReport);

void ParseReply(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(morv5::ParseNumber("  12.5 HA"));
}
BENCHMARK(ParseReply);

void TenYearsOfTheModel(benchmark::State& state) {
    // newGame() does not reset the chance state, so successive games go on along the same
    // sequence.
    morv5::ChanceState chance;
    morv5::ChiefSim sim(chance);
    for (auto _ : state) {
        sim.newGame();
        for (sim.beginYear(); !sim.isLastYear(); sim.beginYear()) {
            sim.tryBuy(0);
            sim.tryRent(0);
            // In year 1 this asks 0.2 x 105 + 0.1 = 21.1 of a stock of 24.5. A refused demand
            // changes nothing and the game goes on.
            sim.tryFood(sim.state().POP * 0.2f + 0.1f);
            sim.tryCultivate(20);
            // Caution leaves the emigration to the caller; endYear() handles the milder case
            // itself.
            if (sim.endYear() == morv5::YearOutcome::Caution) sim.applyEmigration();
        }
        benchmark::DoNotOptimize(sim.conclude());
    }
}
BENCHMARK(TenYearsOfTheModel);

} // namespace

BENCHMARK_MAIN();
