#include "morv5/chief_sim.h"

#include "runtime/extended.h"

#include <algorithm>
#include <cfloat>

// Formulas go through the extended type; what is left in float (the comparisons
// of stored values, such as s.LAND < r) must be evaluated in float itself.
static_assert(FLT_EVAL_METHOD == 0, "morv5 needs float expressions evaluated as float");

namespace morv5 {
namespace {

// Every formula is worked out in 80-bit extended precision and brought to the nearest
// 32-bit value when stored. The decimals written in the formulas enter as the nearest
// 64-bit values (X(0.01) widens the double 0.01), the named constants as 32-bit values.
using X = kesu::Extended;
using kesu::floor;

constexpr float kCornPerPerson = 0.2f;
constexpr float kSeedPerHa = 0.1f;
constexpr float kWorkFactor = 1.0f;

// A result beyond the range of 32-bit values is kept as the largest value of its sign,
// so no later step meets an infinity.
float store(X x) {
    if (x > X(FLT_MAX)) return FLT_MAX;
    if (x < -X(FLT_MAX)) return -FLT_MAX;
    return x.toFloat();
}

} // namespace

ReportRow CurrentReportRow(const ChiefSimState& s) {
    return {s.YY,    s.DEC,    s.INC,    s.POP,   s.FOODPY, s.LAND,
            s.LANDC, s.CROPTH, s.CROPAL, s.CLOSS, s.STOCK,  s.LANDP};
}

void ChiefSim::newGame() {
    auto& s = state_;
    // In table order: later start values are computed from those already set.
    s.YY = 0;
    s.DEC = 0;
    s.INC = 5;
    s.POP = 100;
    s.FOODPY = 20;
    s.LAND = 100;
    s.LANDC = 35;
    s.CROPTH = 0.7f;
    s.CROPAL = store(X(s.CROPTH) * X(s.LANDC));
    s.CLOSS = 0;
    s.STOCK = s.CROPAL;
    s.LANDP = 1;
    s.startPopulation = s.POP;
    s.startDensity = store(X(s.POP) / X(s.LAND) * 100);
    s.totalEmigrants = 0;
    s.finalDensity = 0;
    fed_ = 0;
}

bool ChiefSim::beginYear() {
    auto& s = state_;
    s.YY = store(X(s.YY) + 1);
    s.POP = store(X(s.POP) + X(s.INC));
    bool struck = false;
    if (s.YY >= 4) {
        // The draw is made every year from year 4 on, whatever the other conditions say.
        const X r(RandomUnit(chance_));
        const int previousYear = std::min(static_cast<int>(s.YY) - 1, kYearCount);
        const ReportRow& previous = s.history[static_cast<std::size_t>(previousYear) - 1];
        const float previousPop = previous[3];
        const float previousInc = previous[2];
        if (10 * r > 7 && X(0.2) * X(s.POP) < X(s.INC) &&
            X(0.2) * X(previousPop) < X(previousInc)) {
            s.POP = store(floor(X(0.66) * X(s.POP)));
            struck = true;
        }
    }
    // The table has room for the ten reports of a game; a year beyond them keeps no row.
    if (s.YY <= kYearCount) s.history[static_cast<int>(s.YY) - 1] = CurrentReportRow(s);
    return struck;
}

DecisionResult ChiefSim::tryBuy(float b) {
    auto& s = state_;
    if (b < 0) return DecisionResult::Abort;
    if (X(b) * X(s.LANDP) > X(s.STOCK)) return DecisionResult::RefusedCorn;
    if (b != 0) {
        s.LAND = store(X(s.LAND) + X(b));
        s.STOCK = store(X(s.STOCK) - X(b) * X(s.LANDP));
        s.LANDP = store(X(s.LANDP) + X(0.01) * X(b));
    }
    return DecisionResult::Accepted;
}

DecisionResult ChiefSim::tryRent(float r) {
    auto& s = state_;
    if (r < 0) return DecisionResult::Abort;
    if (s.LAND < r) return DecisionResult::RefusedLand;
    s.LAND = store(X(s.LAND) - X(r));
    s.STOCK = store(X(s.STOCK) + X(r) * X(s.LANDP));
    s.LANDP = store(X(s.LANDP) - X(0.01) * X(r));
    return DecisionResult::Accepted;
}

DecisionResult ChiefSim::tryFood(float f) {
    auto& s = state_;
    if (f < 0) return DecisionResult::Abort;
    if (s.STOCK < f) return DecisionResult::RefusedCorn;
    s.FOODPY = f;
    s.STOCK = store(X(s.STOCK) - X(f));
    return DecisionResult::Accepted;
}

DecisionResult ChiefSim::tryCultivate(float c) {
    auto& s = state_;
    if (c == 0) {
        s.LANDC = 0;
        return DecisionResult::Accepted;
    }
    if (c < 0) return DecisionResult::Abort;
    // The order of the checks decides which refusal the player sees.
    if (X(0.6) * X(s.LAND) < X(c)) return DecisionResult::RefusedLand;
    if (X(s.STOCK) / X(kSeedPerHa) <= X(c)) return DecisionResult::RefusedSeed;
    if (X(0.8) * X(s.POP) * X(kWorkFactor) <= X(c)) return DecisionResult::RefusedWorkers;
    s.LANDC = c;
    return DecisionResult::Accepted;
}

YearOutcome ChiefSim::endYear() {
    auto& s = state_;
    s.STOCK = store(X(s.STOCK) - X(kSeedPerHa) * X(s.LANDC));
    s.CROPTH = 0;
    if (s.LANDC > 0 && s.LAND > 0) s.CROPTH = store(X(1.2) - X(s.LANDC) / X(s.LAND));
    s.CROPAL = store(X(s.CROPTH) * X(s.LANDC));
    const X r(RandomUnit(chance_));
    s.CLOSS = store(X(s.CROPAL) / (2 * r + 5));
    s.STOCK = store(X(s.STOCK) - X(s.CLOSS) + X(s.CROPAL));
    fed_ = store(X(s.FOODPY) / X(kCornPerPerson));
    s.DEC = 0;
    s.INC = store(floor(X(0.03) * X(s.POP)));
    // Above 30 t the whole stock, not only the part above 30, draws immigrants.
    if (s.STOCK > 30) s.INC = store(X(s.INC) + X(s.STOCK));
    if (fed_ >= s.POP) {
        s.INC = store(X(s.INC) + (X(fed_) - X(s.POP)));
        return YearOutcome::Normal;
    }
    s.DEC = store(X(s.POP) - X(fed_));
    if (X(s.DEC) <= X(0.5) * X(s.POP)) {
        applyEmigration();
        return YearOutcome::Normal;
    }
    if (X(s.DEC) <= X(0.9) * X(s.POP)) return YearOutcome::Caution;
    return YearOutcome::Failure;
}

void ChiefSim::applyEmigration() {
    auto& s = state_;
    s.POP = fed_;
    s.totalEmigrants = store(X(s.totalEmigrants) + X(s.DEC));
}

Verdict ChiefSim::conclude() {
    auto& s = state_;
    // With all land rented out there is no density to speak of: it counts as 0.
    s.finalDensity = s.LAND == 0 ? 0.0f : store(X(s.POP) / X(s.LAND) * 100);
    if (s.finalDensity < 50) return Verdict::Failure;
    if (s.finalDensity < 67) return Verdict::Heartless;
    if (s.finalDensity < 90) return Verdict::CouldDoBetter;
    return Verdict::Wonderful;
}

float ChiefSim::workers() const {
    return store(X(0.8) * X(state_.POP));
}

} // namespace morv5
