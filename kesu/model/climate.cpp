#include "kesu/model/climate.h"

#include "kesu/model/extended.h"

#include <cmath>

namespace kesu {

using namespace model;

Real drawRainfall(VillageState& s, RandomSource& random, std::int16_t k) {
    const auto& v = s.values;
    const Real wave = st(std::sin(dv(360 * static_cast<std::int32_t>(k), 17)));
    const std::uint16_t draw = randomInt(random, 31);
    const Real rain =
        st(ext(wave) * draw +
           ((ext(v.rainfallBase) + 30 * dv(ext(v.vegetationArea), ext(v.landArea))) - 10));
    if (rain < 10) return Real();
    return rain;
}

Real drawTemperature(RandomSource& random) {
    return Real(randomInt(random, 6) + 27);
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
