#include "kesu/overview/ending.h"

namespace kesu {

namespace {

// The limits of the yearly step's end of the game.
constexpr int kFewestInhabitants = 13;
constexpr double kDeepDebt = -1000000;

} // namespace

Ending endingOf(const VillageState& s) {
    if (!s.gameOver) return Ending::running;
    return s.populationTotal < kFewestInhabitants ? Ending::abandoned : Ending::bankrupt;
}

Ending endingOf(const std::vector<ProtocolYear>& years) {
    if (years.empty()) return Ending::running;
    const ProtocolYear& last = years.back();
    if (last.value(ProtocolField::inhabitants) < kFewestInhabitants) return Ending::abandoned;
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

std::string_view endingName(Ending e) {
    switch (e) {
    case Ending::running:
        return "still running";
    case Ending::abandoned:
        return "starved out";
    case Ending::bankrupt:
        return "deep debt";
    case Ending::runtimeError:
        return "run-time error";
    }
    return "";
}

std::string_view endingNameGerman(Ending e) {
    switch (e) {
    case Ending::running:
        return "läuft noch";
    case Ending::abandoned:
        return "Dorf verlassen";
    case Ending::bankrupt:
        return "pleite";
    case Ending::runtimeError:
        return "Laufzeitfehler";
    }
    return "";
}

} // namespace kesu
