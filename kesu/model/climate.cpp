#include "kesu/model/climate.h"

#include "kesu/model/extended.h"

#include <array>

namespace kesu {

using namespace model;

namespace {

// sin(360 k / 17), k in radians' terms, as a stored real.
Real computeWave(std::int32_t k) {
    return st(sine(dv(360 * k, 17)));
}

// The wave of a year depends on the year alone: the years a game reaches are
// worked out once.
Real wave(std::int16_t k) {
    constexpr int kTabled = 512;
    static const std::array<Real, kTabled> table = [] {
        std::array<Real, kTabled> waves;
        for (int i = 0; i < kTabled; ++i)
            waves[static_cast<std::size_t>(i)] = computeWave(i);
        return waves;
    }();
    if (k >= 0 && k < kTabled) return table[static_cast<std::size_t>(k)];
    return computeWave(k);
}

} // namespace

Real drawRainfall(VillageState& s, RandomSource& random, std::int16_t k) {
    const auto& v = s.values;
    const Real wave = kesu::wave(k);
    const std::uint16_t draw = randomInt(random, 31);
    const Real rain =
        st(ext(wave) * draw +
           ((ext(v.rainfallBase) + 30 * dv(ext(v.vegetationArea), ext(v.landArea))) - 10));
    if (rain < 10) return Real();
    return rain;
}

Real drawTemperature(RandomSource& random) {
    return st(randomInt(random, 6) + 27);
}

void initClimateHistories(VillageState& s, RandomSource& random,
                          const std::function<TimeOfDay()>& readClock) {
    seedFromClock(random, readClock());
    for (int k = 1; k <= kStepHistoryYears; ++k)
        s.rainfallHistory[k] = drawRainfall(s, random, static_cast<std::int16_t>(k));
    seedFromClock(random, readClock());
    for (int k = 1; k <= kStepHistoryYears; ++k)
        s.temperatureHistory[k] = drawTemperature(random);
}

} // namespace kesu
