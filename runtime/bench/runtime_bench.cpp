#include "runtime/dostext.h"
#include "runtime/numtext.h"
#include "runtime/real.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using kesu::Extended;
using kesu::Real;
using namespace kesu::literals;

// The model's pattern: an extended expression of stored values, then a store.
// Per item: the time of one store and one multiply-add in extended precision.
void BM_RealStore(benchmark::State& state) {
    std::vector<Real> in(1024), out(1024);
    for (int i = 0; i < 1024; ++i)
        in[i] = Real::store(1234.5678_x * i + 0.1_x);
    for (auto _ : state) {
        for (int i = 0; i < 1024; ++i)
            out[i] = Real::store(kesu::ext(in[i]) * 1.05_x + 3);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_RealStore);

// The same without the store, as a baseline.
void BM_ExtendedOnly(benchmark::State& state) {
    std::vector<Real> in(1024);
    std::vector<Extended> out(1024);
    for (int i = 0; i < 1024; ++i)
        in[i] = Real::store(1234.5678_x * i + 0.1_x);
    for (auto _ : state) {
        for (int i = 0; i < 1024; ++i)
            out[i] = kesu::ext(in[i]) * 1.05_x + 3;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_ExtendedOnly);

// One operation after the other, each on the last result, with operands of
// both signs and scattered magnitudes, as the model's formulas have them.
template <int kOp> void BM_ExtendedChain(benchmark::State& state) {
    std::vector<Extended> in(1024);
    std::uint64_t seed = 12345;
    for (Extended& x : in) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto v = static_cast<std::int64_t>(seed >> 30) - (std::int64_t{1} << 33);
        x = Extended(v) / Extended(1 + static_cast<int>(seed & 0xfff));
    }
    for (auto _ : state) {
        Extended acc = 1;
        for (const Extended& x : in) {
            if constexpr (kOp == 0) acc = acc + x;
            if constexpr (kOp == 1) acc = acc * x * 1e-9_x;
            if constexpr (kOp == 2) acc = x / acc;
            if constexpr (kOp == 3) acc = Extended(kesu::Real::store(acc + x).toDouble());
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_ExtendedChain<0>)->Name("BM_ExtendedChainAdd");
BENCHMARK(BM_ExtendedChain<1>)->Name("BM_ExtendedChainMultiplyTwice");
BENCHMARK(BM_ExtendedChain<2>)->Name("BM_ExtendedChainDivide");
BENCHMARK(BM_ExtendedChain<3>)->Name("BM_ExtendedChainAddAndStore");

void BM_RealMultiply(benchmark::State& state) {
    Real a(1.000001_x), b(0.999999_x);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        Real r = a * b;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RealMultiply);

void BM_RealAdd(benchmark::State& state) {
    Real a(1234.5_x), b(0.000123_x);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        Real r = a + b;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RealAdd);

void BM_RealDivide(benchmark::State& state) {
    Real a(1), b(3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        Real r = a / b;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RealDivide);

void BM_RealText(benchmark::State& state) {
    const Real v(123456.789_x);
    for (auto _ : state)
        benchmark::DoNotOptimize(kesu::realText(v, 15, 3));
}
BENCHMARK(BM_RealText);

void BM_RealTextSmall(benchmark::State& state) {
    const Real v(0.000123456_x); // takes the long-number path
    for (auto _ : state)
        benchmark::DoNotOptimize(kesu::realText(v, 15, 3));
}
BENCHMARK(BM_RealTextSmall);

void BM_ExpText(benchmark::State& state) {
    const Real v(-0.001_x);
    for (auto _ : state)
        benchmark::DoNotOptimize(kesu::expText(v, 15));
}
BENCHMARK(BM_ExpText);

void BM_IntText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(kesu::intText(-42, 5));
}
BENCHMARK(BM_IntText);

void BM_ParseDecimalReal(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(kesu::parseDecimalReal("1234.5678"));
}
BENCHMARK(BM_ParseDecimalReal);

// A value of a million digits, as a hostile saved game or plan may hold:
// the time grows with the length of the text, not with its square.
void BM_ParseLongDecimal(benchmark::State& state) {
    const std::string text = "0." + std::string(static_cast<std::size_t>(state.range(0)), '3');
    for (auto _ : state)
        benchmark::DoNotOptimize(kesu::parseDecimalReal(text));
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ParseLongDecimal)->Arg(1000)->Arg(1000000);

} // namespace
