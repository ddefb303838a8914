#pragma once
// The arithmetic the charts share: heights in the screens' 6-byte reals,
// rounded halves away from zero, and divisions that cannot stop the program.
#include "kesu/model/village_state.h"
#include "runtime/real.h"

#include <optional>

namespace kesu {

// Heights and angles beyond this many pixels or degrees are drawn as this
// many: far off the window either way, and never a stop for the conversion.
inline constexpr int kChartLimit = 32767;

// Round(v x s) with the product in 6-byte arithmetic, halves away from zero;
// kept within -kChartLimit to kChartLimit.
int ScaledRound(Real v, Real s);

// a / b in 6-byte arithmetic; nothing when b is 0 or the quotient is so large
// that scaling it for a chart would leave the range of reals.
std::optional<Real> ChartRatio(Real a, Real b);

// The years a history chart shows: the smaller of `year` and the history's
// length, never below 0.
int ShownYears(int year);

} // namespace kesu
