#pragma once
// The decisions of the planning dialogues: the name each goes by (the village
// state's, and kesu-sim's plan key), whether it is typed as a whole number, and
// how the typed number is stored. The dialogues and kesu-sim store through this
// one table, so that a batch game decides exactly as a player would.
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
    bool whole; // an int16 typed at an integer prompt; else any real
    void (*store)(VillageState& s, Real typed);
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
        {D::animalPurchase, "animalPurchase", true, [](S& s, Real x) { s.animalPurchase = x; }},
        {D::animalSalesPlanned, "animalSalesPlanned", true,
         [](S& s, Real x) { s.values.animalSalesPlanned = x; }},
        {D::slaughterRate, "slaughterRate", false,
         [](S& s, Real x) { s.values.slaughterRate = x; }},
        {D::predatorControlPercent, "predatorControlPercent", false,
         [](S& s, Real x) { s.values.predatorControlPercent = x; }},
        {D::wellChange, "wellChange", true, [](S& s, Real x) { s.wellChange = x; }},
        // Grain is typed in hundredths of the model's unit and kept as typed for the screen.
        {D::grainPurchase, "grainPurchase", false,
         [](S& s, Real x) {
             s.values.grainPurchase = x / Real(100);
             s.grainPurchaseAfter = x;
         }},
        {D::grainSalesPlanned, "grainSalesPlanned", false,
         [](S& s, Real x) {
             s.values.grainSalesPlanned = x / Real(100);
             s.grainSalesAfter = x;
         }},
        {D::familyPlanning, "familyPlanning", false,
         [](S& s, Real x) { s.values.familyPlanning = x; }},
        {D::healthCarePercent, "healthCarePercent", false,
         [](S& s, Real x) { s.values.healthCarePercent = x; }},
        {D::tractorOrder, "tractorOrder", true, [](S& s, Real x) { s.tractorOrder = whole(x); }},
        {D::grainStoreUnitOrder, "grainStoreUnitOrder", true,
         [](S& s, Real x) { s.grainStoreUnitOrder = whole(x); }},
        {D::meatStoreUnitOrder, "meatStoreUnitOrder", true,
         [](S& s, Real x) { s.meatStoreUnitOrder = whole(x); }},
        {D::motorPumpOrder, "motorPumpOrder", true,
         [](S& s, Real x) { s.motorPumpOrder = whole(x); }},
        {D::grainStoreConversionOrder, "grainStoreConversionOrder", true,
         [](S& s, Real x) { s.grainStoreConversionOrder = whole(x); }},
        {D::meatStoreConversionOrder, "meatStoreConversionOrder", true,
         [](S& s, Real x) { s.meatStoreConversionOrder = whole(x); }},
        {D::fertilizer, "fertilizer", false, [](S& s, Real x) { s.values.fertilizer = x; }},
        {D::meatSalesPlanned, "meatSalesPlanned", false,
         [](S& s, Real x) { s.values.meatSalesPlanned = x; }},
        {D::dieselOrderThousands, "dieselOrderThousands", true,
         [](S& s, Real x) { s.dieselOrderThousands = x; }},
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
