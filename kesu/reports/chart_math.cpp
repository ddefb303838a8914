#include "kesu/reports/chart_math.h"

#include <algorithm>

namespace kesu {

namespace {
// A ratio this large, scaled by the charts' largest factor (360), stays far
// inside the range of reals.
using namespace kesu::literals;
constexpr Extended kLargestRatio = 1e30_x;

Extended magnitude(Extended x) noexcept {
    return x.negative() ? -x : x;
}
} // namespace

int ScaledRound(Real v, Real s) {
    // The extended product only decides the clamp; the height itself comes
    // from the 6-byte product, as the charts compute it.
    const Extended wide = ext(v) * ext(s);
    if (wide >= kChartLimit) return kChartLimit;
    if (wide <= -kChartLimit) return -kChartLimit;
    return roundHalfAway(ext(v * s));
}

std::optional<Real> ChartRatio(Real a, Real b) {
    if (b == 0) return std::nullopt;
    if (magnitude(ext(a)) > kLargestRatio * magnitude(ext(b))) return std::nullopt;
    return a / b;
}

int ShownYears(int year) {
    return std::clamp(year, 0, kStepHistoryYears);
}

} // namespace kesu
