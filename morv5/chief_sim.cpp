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
// 64-bit values (Extended(0.01) widens the double 0.01), the named constants as 32-bit values.
using kesu::Extended;
using kesu::floor;

constexpr float kCornPerPerson = 0.2f;
constexpr float kSeedPerHa = 0.1f;
constexpr float kWorkFactor = 1.0f;

// A result beyond the range of 32-bit values is kept as the largest value of its sign,
// so no later step meets an infinity.
float store(Extended x) {
    if (x > Extended(FLT_MAX)) return FLT_MAX;
    if (x < -Extended(FLT_MAX)) return -FLT_MAX;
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
    s.CROPAL = store(Extended(s.CROPTH) * Extended(s.LANDC));
    s.CLOSS = 0;
    s.STOCK = s.CROPAL;
    s.LANDP = 1;
    s.startPopulation = s.POP;
    s.startDensity = store(Extended(s.POP) / Extended(s.LAND) * 100);
    s.totalEmigrants = 0;
    s.finalDensity = 0;
    fed_ = 0;
}

bool ChiefSim::beginYear() {
    auto& s = state_;
    s.YY = store(Extended(s.YY) + 1);
    s.POP = store(Extended(s.POP) + Extended(s.INC));
    bool struck = false;
    if (s.YY >= 4) {
        // The draw is made every year from year 4 on, whatever the other conditions say.
        const Extended r(RandomUnit(chance_));
        const int previousYear = std::min(static_cast<int>(s.YY) - 1, kYearCount);
        const ReportRow& previous = s.history[static_cast<std::size_t>(previousYear) - 1];
        const float previousPop = previous[3];
        const float previousInc = previous[2];
        if (10 * r > 7 && Extended(0.2) * Extended(s.POP) < Extended(s.INC) &&
            Extended(0.2) * Extended(previousPop) < Extended(previousInc)) {
            s.POP = store(floor(Extended(0.66) * Extended(s.POP)));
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
    if (Extended(b) * Extended(s.LANDP) > Extended(s.STOCK)) return DecisionResult::RefusedCorn;
    if (b != 0) {
        s.LAND = store(Extended(s.LAND) + Extended(b));
        s.STOCK = store(Extended(s.STOCK) - Extended(b) * Extended(s.LANDP));
        s.LANDP = store(Extended(s.LANDP) + Extended(0.01) * Extended(b));
    }
    return DecisionResult::Accepted;
}

DecisionResult ChiefSim::tryRent(float r) {
    auto& s = state_;
    if (r < 0) return DecisionResult::Abort;
    if (s.LAND < r) return DecisionResult::RefusedLand;
    s.LAND = store(Extended(s.LAND) - Extended(r));
    s.STOCK = store(Extended(s.STOCK) + Extended(r) * Extended(s.LANDP));
    s.LANDP = store(Extended(s.LANDP) - Extended(0.01) * Extended(r));
    return DecisionResult::Accepted;
}

DecisionResult ChiefSim::tryFood(float f) {
    auto& s = state_;
    if (f < 0) return DecisionResult::Abort;
    if (s.STOCK < f) return DecisionResult::RefusedCorn;
    s.FOODPY = f;
    s.STOCK = store(Extended(s.STOCK) - Extended(f));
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
    if (Extended(0.6) * Extended(s.LAND) < Extended(c)) return DecisionResult::RefusedLand;
    if (Extended(s.STOCK) / Extended(kSeedPerHa) <= Extended(c)) return DecisionResult::RefusedSeed;
    if (Extended(0.8) * Extended(s.POP) * Extended(kWorkFactor) <= Extended(c))
        return DecisionResult::RefusedWorkers;
    s.LANDC = c;
    return DecisionResult::Accepted;
}

YearOutcome ChiefSim::endYear() {
    auto& s = state_;
    s.STOCK = store(Extended(s.STOCK) - Extended(kSeedPerHa) * Extended(s.LANDC));
    s.CROPTH = 0;
    if (s.LANDC > 0 && s.LAND > 0)
        s.CROPTH = store(Extended(1.2) - Extended(s.LANDC) / Extended(s.LAND));
    s.CROPAL = store(Extended(s.CROPTH) * Extended(s.LANDC));
    const Extended r(RandomUnit(chance_));
    s.CLOSS = store(Extended(s.CROPAL) / (2 * r + 5));
    s.STOCK = store(Extended(s.STOCK) - Extended(s.CLOSS) + Extended(s.CROPAL));
    fed_ = store(Extended(s.FOODPY) / Extended(kCornPerPerson));
    s.DEC = 0;
    s.INC = store(floor(Extended(0.03) * Extended(s.POP)));
    // Above 30 t the whole stock, not only the part above 30, draws immigrants.
    if (s.STOCK > 30) s.INC = store(Extended(s.INC) + Extended(s.STOCK));
    if (fed_ >= s.POP) {
        s.INC = store(Extended(s.INC) + (Extended(fed_) - Extended(s.POP)));
        return YearOutcome::Normal;
    }
    s.DEC = store(Extended(s.POP) - Extended(fed_));
    if (Extended(s.DEC) <= Extended(0.5) * Extended(s.POP)) {
        applyEmigration();
        return YearOutcome::Normal;
    }
    if (Extended(s.DEC) <= Extended(0.9) * Extended(s.POP)) return YearOutcome::Caution;
    return YearOutcome::Failure;
}

void ChiefSim::applyEmigration() {
    auto& s = state_;
    s.POP = fed_;
    s.totalEmigrants = store(Extended(s.totalEmigrants) + Extended(s.DEC));
}

Verdict ChiefSim::conclude() {
    auto& s = state_;
    // With all land rented out there is no density to speak of: it counts as 0.
    s.finalDensity = s.LAND == 0 ? 0.0f : store(Extended(s.POP) / Extended(s.LAND) * 100);
    if (s.finalDensity < 50) return Verdict::Failure;
    if (s.finalDensity < 67) return Verdict::Heartless;
    if (s.finalDensity < 90) return Verdict::CouldDoBetter;
    return Verdict::Wonderful;
}

float ChiefSim::workers() const {
    return store(Extended(0.8) * Extended(state_.POP));
}

} // namespace morv5
