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
    AnimalPurchase,
    AnimalSalesPlanned,
    SlaughterRate,
    PredatorControlPercent,
    WellChange,
    GrainPurchase,
    GrainSalesPlanned,
    FamilyPlanning,
    HealthCarePercent,
    TractorOrder,
    GrainStoreUnitOrder,
    MeatStoreUnitOrder,
    MotorPumpOrder,
    GrainStoreConversionOrder,
    MeatStoreConversionOrder,
    Fertilizer,
    MeatSalesPlanned,
    DieselOrderThousands,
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
        {D::AnimalPurchase, "animalPurchase", true, true,
         [](S& s, Real x) { s.animalPurchase = x; }, [](const S& s) { return s.animalPurchase; }},
        {D::AnimalSalesPlanned, "animalSalesPlanned", true, false,
         [](S& s, Real x) { s.values.animalSalesPlanned = x; },
         [](const S& s) { return s.values.animalSalesPlanned; }},
        {D::SlaughterRate, "slaughterRate", false, false,
         [](S& s, Real x) { s.values.slaughterRate = x; },
         [](const S& s) { return s.values.slaughterRate; }},
        {D::PredatorControlPercent, "predatorControlPercent", false, false,
         [](S& s, Real x) { s.values.predatorControlPercent = x; },
         [](const S& s) { return s.values.predatorControlPercent; }},
        {D::WellChange, "wellChange", true, true, [](S& s, Real x) { s.wellChange = x; },
         [](const S& s) { return s.wellChange; }},
        // Grain is typed in hundredths of the model's unit and kept as typed for the screen.
        {D::GrainPurchase, "grainPurchase", false, false,
         [](S& s, Real x) {
             s.values.grainPurchase = x / Real(100);
             s.grainPurchaseAfter = x;
         },
         [](const S& s) { return s.grainPurchaseAfter; }},
        {D::GrainSalesPlanned, "grainSalesPlanned", false, false,
         [](S& s, Real x) {
             s.values.grainSalesPlanned = x / Real(100);
             s.grainSalesAfter = x;
         },
         [](const S& s) { return s.grainSalesAfter; }},
        {D::FamilyPlanning, "familyPlanning", false, false,
         [](S& s, Real x) { s.values.familyPlanning = x; },
         [](const S& s) { return s.values.familyPlanning; }},
        {D::HealthCarePercent, "healthCarePercent", false, false,
         [](S& s, Real x) { s.values.healthCarePercent = x; },
         [](const S& s) { return s.values.healthCarePercent; }},
        {D::TractorOrder, "tractorOrder", true, true,
         [](S& s, Real x) { s.tractorOrder = whole(x); },
         [](const S& s) { return Real(s.tractorOrder); }},
        {D::GrainStoreUnitOrder, "grainStoreUnitOrder", true, true,
         [](S& s, Real x) { s.grainStoreUnitOrder = whole(x); },
         [](const S& s) { return Real(s.grainStoreUnitOrder); }},
        {D::MeatStoreUnitOrder, "meatStoreUnitOrder", true, true,
         [](S& s, Real x) { s.meatStoreUnitOrder = whole(x); },
         [](const S& s) { return Real(s.meatStoreUnitOrder); }},
        {D::MotorPumpOrder, "motorPumpOrder", true, true,
         [](S& s, Real x) { s.motorPumpOrder = whole(x); },
         [](const S& s) { return Real(s.motorPumpOrder); }},
        {D::GrainStoreConversionOrder, "grainStoreConversionOrder", true, true,
         [](S& s, Real x) { s.grainStoreConversionOrder = whole(x); },
         [](const S& s) { return Real(s.grainStoreConversionOrder); }},
        {D::MeatStoreConversionOrder, "meatStoreConversionOrder", true, true,
         [](S& s, Real x) { s.meatStoreConversionOrder = whole(x); },
         [](const S& s) { return Real(s.meatStoreConversionOrder); }},
        {D::Fertilizer, "fertilizer", false, false, [](S& s, Real x) { s.values.fertilizer = x; },
         [](const S& s) { return s.values.fertilizer; }},
        {D::MeatSalesPlanned, "meatSalesPlanned", false, false,
         [](S& s, Real x) { s.values.meatSalesPlanned = x; },
         [](const S& s) { return s.values.meatSalesPlanned; }},
        {D::DieselOrderThousands, "dieselOrderThousands", true, false,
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
