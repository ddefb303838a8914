#pragma once
// The decisions a player makes for a year: the name each goes by (the village
// state's, and kesu-sim's plan key), whether it is typed as a whole number, and
// how the typed number is stored. The planning dialogues, kesu-sim and the
// decisions file store through this one table, so that a batch game decides
// exactly as a player would.
#include "kesu/model/village_state.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kesu {

enum class Decision {
    animalPurchase,
    animalSalesPlanned,
    slaughterRate,
    predatorControlPercent,
    wellChange,
    grainPurchase,
    grainSalesPlanned,
    familyPlanning,
    healthCarePercent,
    tractorOrder,
    grainStoreUnitOrder,
    meatStoreUnitOrder,
    motorPumpOrder,
    grainStoreConversionOrder,
    meatStoreConversionOrder,
    fertilizer,
    meatSalesPlanned,
    dieselOrderThousands,
};

struct DecisionRule {
    Decision decision;
    std::string_view name;
    bool whole;  // an int16 typed at an integer prompt; else any real
    bool oneOff; // the year's step uses it up (back to 0); else it stands until changed
    void (*store)(VillageState& s, Real typed);
    // The number that, typed now, would store what the state holds: what the
    // decisions file records.
    Real (*typed)(const VillageState& s);
};

namespace decisions_detail {
using S = VillageState;
inline std::int16_t whole(Real typed) {
    return static_cast<std::int16_t>(typed.toDouble());
}
} // namespace decisions_detail

inline constexpr std::array<DecisionRule, 18> kDecisions = [] {
    using namespace decisions_detail;
    using D = Decision;
    return std::array<DecisionRule, 18>{{
        {D::animalPurchase, "animalPurchase", true, true,
         [](S& s, Real x) { s.animalPurchase = x; }, [](const S& s) { return s.animalPurchase; }},
        {D::animalSalesPlanned, "animalSalesPlanned", true, false,
         [](S& s, Real x) { s.values.animalSalesPlanned = x; },
         [](const S& s) { return s.values.animalSalesPlanned; }},
        {D::slaughterRate, "slaughterRate", false, false,
         [](S& s, Real x) { s.values.slaughterRate = x; },
         [](const S& s) { return s.values.slaughterRate; }},
        {D::predatorControlPercent, "predatorControlPercent", false, false,
         [](S& s, Real x) { s.values.predatorControlPercent = x; },
         [](const S& s) { return s.values.predatorControlPercent; }},
        {D::wellChange, "wellChange", true, true, [](S& s, Real x) { s.wellChange = x; },
         [](const S& s) { return s.wellChange; }},
        // Grain is typed in hundredths of the model's unit and kept as typed for the screen.
        {D::grainPurchase, "grainPurchase", false, false,
         [](S& s, Real x) {
             s.values.grainPurchase = x / Real(100);
             s.grainPurchaseAfter = x;
         },
         [](const S& s) { return s.grainPurchaseAfter; }},
        {D::grainSalesPlanned, "grainSalesPlanned", false, false,
         [](S& s, Real x) {
             s.values.grainSalesPlanned = x / Real(100);
             s.grainSalesAfter = x;
         },
         [](const S& s) { return s.grainSalesAfter; }},
        {D::familyPlanning, "familyPlanning", false, false,
         [](S& s, Real x) { s.values.familyPlanning = x; },
         [](const S& s) { return s.values.familyPlanning; }},
        {D::healthCarePercent, "healthCarePercent", false, false,
         [](S& s, Real x) { s.values.healthCarePercent = x; },
         [](const S& s) { return s.values.healthCarePercent; }},
        {D::tractorOrder, "tractorOrder", true, true,
         [](S& s, Real x) { s.tractorOrder = whole(x); },
         [](const S& s) { return Real(s.tractorOrder); }},
        {D::grainStoreUnitOrder, "grainStoreUnitOrder", true, true,
         [](S& s, Real x) { s.grainStoreUnitOrder = whole(x); },
         [](const S& s) { return Real(s.grainStoreUnitOrder); }},
        {D::meatStoreUnitOrder, "meatStoreUnitOrder", true, true,
         [](S& s, Real x) { s.meatStoreUnitOrder = whole(x); },
         [](const S& s) { return Real(s.meatStoreUnitOrder); }},
        {D::motorPumpOrder, "motorPumpOrder", true, true,
         [](S& s, Real x) { s.motorPumpOrder = whole(x); },
         [](const S& s) { return Real(s.motorPumpOrder); }},
        {D::grainStoreConversionOrder, "grainStoreConversionOrder", true, true,
         [](S& s, Real x) { s.grainStoreConversionOrder = whole(x); },
         [](const S& s) { return Real(s.grainStoreConversionOrder); }},
        {D::meatStoreConversionOrder, "meatStoreConversionOrder", true, true,
         [](S& s, Real x) { s.meatStoreConversionOrder = whole(x); },
         [](const S& s) { return Real(s.meatStoreConversionOrder); }},
        {D::fertilizer, "fertilizer", false, false, [](S& s, Real x) { s.values.fertilizer = x; },
         [](const S& s) { return s.values.fertilizer; }},
        {D::meatSalesPlanned, "meatSalesPlanned", false, false,
         [](S& s, Real x) { s.values.meatSalesPlanned = x; },
         [](const S& s) { return s.values.meatSalesPlanned; }},
        {D::dieselOrderThousands, "dieselOrderThousands", true, false,
         [](S& s, Real x) { s.dieselOrderThousands = x; },
         [](const S& s) { return s.dieselOrderThousands; }},
    }};
}();

static_assert([] {
    for (std::size_t i = 0; i < kDecisions.size(); ++i)
        if (kDecisions[i].decision != static_cast<Decision>(i)) return false;
    return true;
}());

constexpr const DecisionRule& ruleOf(Decision d) {
    return kDecisions[static_cast<std::size_t>(d)];
}

inline void storeDecision(VillageState& s, Decision d, Real typed) {
    ruleOf(d).store(s, typed);
}

} // namespace kesu
