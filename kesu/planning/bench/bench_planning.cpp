// Reading typed entries and drawing the value fields of a dialogue screen.
#include <benchmark/benchmark.h>

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/number_entry.h"
#include "kesu/screen/screen.h"
#include "platform/headless.h"
#include "platform/machine.h"

namespace {

void BM_ReadWholeNumber(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(kesu::ReadWholeNumber(" -$7FF"));
}
BENCHMARK(BM_ReadWholeNumber);

void BM_ReadRealNumber(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(kesu::ReadRealNumber("1234.56"));
}
BENCHMARK(BM_ReadRealNumber);

// The thirteen fields of the herd screen, as a full redraw draws them.
void BM_DrawHerdFields(benchmark::State& state) {
    platform::HeadlessFrontend frontend({});
    platform::Machine machine(frontend);
    platform::CurrentMachine current(machine);
    machine.enterGraphics();
    kesu::SelectWindow('A');
    const kesu::Real value = kesu::Real::store(kesu::literals::operator""_x("1234.56"));
    for (auto _ : state)
        for (const kesu::ValueField& field : kesu::kHerdFields)
            kesu::DrawValueField(field, value);
}
BENCHMARK(BM_DrawHerdFields);

} // namespace
