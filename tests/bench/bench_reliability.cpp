// The cost of what random play feeds the programs: a key script on one line
// with many named keys should cost in proportion to its length.
#include "platform/keyscript.h"
#include "tests/randomplay/keygen.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ParseKeyScriptOnOneLine(benchmark::State& state) {
    std::string text;
    for (long i = 0; i < state.range(0); ++i)
        text += "12<Enter>";
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::parseKeyScript(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseKeyScriptOnOneLine)->RangeMultiplier(4)->Range(1 << 8, 1 << 14)->Complexity();

void BM_KesuKeys(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            reliability::KesuKeys(1, static_cast<int>(state.range(0)), "ADEFGHIJLNPRSVWZ"));
}
BENCHMARK(BM_KesuKeys)->Arg(20000);

} // namespace
