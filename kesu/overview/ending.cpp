/*
 * Classifies a game's outcome from either the live state or its protocol years, and names it in
 * English and German from one table. Both classifiers test the inhabitants before the debt, so a
 * village that is both empty and broke counts as abandoned.
 */
#include "kesu/overview/ending.h"

#include <iterator>

namespace kesu {

Ending endingOf(const VillageState& s) {
    if (!s.gameOver) return Ending::running;
    return s.populationTotal < kFewestInhabitants ? Ending::abandoned : Ending::bankrupt;
}

Ending endingOf(const std::vector<ProtocolYear>& years) {
    if (years.empty()) return Ending::running;
    const ProtocolYear& last = years.back();
    if (last.value(ProtocolField::inhabitants) < kFewestInhabitants) return Ending::abandoned;
    // Debt needs two lines to judge. This comes after the test on inhabitants because a single
    // line is enough for abandoned.
    if (years.size() < 2) return Ending::running;
    const ProtocolYear& before = years[years.size() - 2];
    // A year missing in between (a line skipped on a full disk) breaks the run.
    const bool consecutive =
        before.value(ProtocolField::year) + 1 == last.value(ProtocolField::year);
    if (consecutive && before.value(ProtocolField::money) < kDeepDebt &&
        last.value(ProtocolField::money) < kDeepDebt)
        return Ending::bankrupt;
    return Ending::running;
}

namespace {

// In the order of Ending: kesu-sim's summary, and the overview page.
struct EndingNames {
    std::string_view english, german;
};
constexpr EndingNames kEndingNames[] = {
    {"still running", "läuft noch"},
    {"starved out", "Dorf verlassen"},
    {"deep debt", "pleite"},
    {"run-time error", "Laufzeitfehler"},
};
// The names are looked up by the enum's number. The assert notices a missing row as long as
// runtimeError stays last, but not two rows swapped.
static_assert(std::size(kEndingNames) == static_cast<std::size_t>(Ending::runtimeError) + 1);

} // namespace

std::string_view endingName(Ending e) {
    return kEndingNames[static_cast<std::size_t>(e)].english;
}

std::string_view endingNameGerman(Ending e) {
    return kEndingNames[static_cast<std::size_t>(e)].german;
}

} // namespace kesu
