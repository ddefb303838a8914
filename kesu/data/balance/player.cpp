// kesu-balanceplayer: plays the scenario as a careful player would and writes
// the game as a plan for kesu-sim, so that the balance plans can be made anew
// after the scenario has been changed.
//   kesu-balanceplayer --dat FILE --clock HH:MM:SS.hh --player NAME (--out PLAN | --check PLAN)
// Players: herder, farmer, and the herder with one mistake: nopred (no hunting),
// overgraze (buys 600 animals and never sells), overpump (4 more wells, 12 motor
// pumps and their diesel). --check plays the game and compares it with PLAN.
//
// Every player reads what a player can see or work out: the herd, the green
// area and the fields, the meat and grain in store and the inhabitants. Each
// year it sells the animals by which next year's herd would pass seven tenths
// of what a dry year's pasture feeds, and the meat and grain beyond a reserve.
#include "kesu/model/scenario.h"
#include "kesu/model/year.h"
#include "kesu/sim/batch.h"
#include "kesu/sim/plan.h"
#include "runtime/program_stop.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Entry = std::map<std::string, std::string>; // decision -> text as typed

struct Player {
    double target = 0.7; // share of a dry year's pasture the herd may fill; 0: no sales
    std::string slaughter = "0.20";
    int hunting = 40, health = 40, familyPlanning = 0;
    double grainReserve = -1; // sacks kept per inhabitant; below 0: grain is not sold
    Entry start;              // further decisions of the first year
};

bool playerNamed(const std::string& name, Player& p) {
    if (name == "herder") return true;
    if (name == "farmer") {
        p.slaughter = "0.15";
        p.health = 30;
        p.familyPlanning = 10;
        p.grainReserve = 0.8;
        p.start = {{"motorPumpOrder", "4"},
                   {"dieselOrderThousands", "56"},
                   {"fertilizer", "30"},
                   {"grainStoreUnitOrder", "1"}};
        return true;
    }
    if (name == "nopred") {
        p.hunting = 0;
        return true;
    }
    if (name == "overgraze") {
        p.target = 0;
        p.slaughter = "0.10";
        p.start = {{"animalPurchase", "600"}};
        return true;
    }
    if (name == "overpump") {
        p.start = {{"wellChange", "4"}, {"motorPumpOrder", "12"}, {"dieselOrderThousands", "144"}};
        return true;
    }
    return false;
}

std::string whole(double x) {
    return std::to_string(std::lround(x));
}

// The decisions of year i (from 1), seen from the state after the year before.
Entry decide(const kesu::VillageState& s, int i, const Player& p) {
    Entry e;
    const auto& v = s.values;
    auto value = [&](int k) { return v[k].toDouble(); };
    if (i == 1) {
        e = p.start;
        e["slaughterRate"] = p.slaughter;
        e["predatorControlPercent"] = std::to_string(p.hunting);
        e["healthCarePercent"] = std::to_string(p.health);
        e["familyPlanning"] = std::to_string(p.familyPlanning);
    } else if (p.hunting > 0 && value(13) == 0 && value(12) > -400000) {
        // The bank stopped the spending; enter it again once the debt allows.
        e["predatorControlPercent"] = std::to_string(p.hunting);
        e["healthCarePercent"] = std::to_string(p.health);
        e["familyPlanning"] = std::to_string(p.familyPlanning);
        for (const char* k : {"fertilizer", "dieselOrderThousands"})
            if (p.start.count(k)) e[k] = p.start.at(k);
    }
    double dryYearPasture = value(46) * 0.45 * std::max(0.0, value(2) - value(21)) / 666.67;
    e["animalSalesPlanned"] =
        p.target > 0 ? whole(std::max(0.0, value(7) * 1.2 - p.target * dryYearPasture)) : "0";
    e["meatSalesPlanned"] = whole(std::max(0.0, value(15) - 0.3 * s.populationTotal));
    if (p.grainReserve >= 0)
        e["grainSalesPlanned"] =
            whole(100 * std::max(0.0, value(24) - p.grainReserve * s.populationTotal));
    return e;
}

std::string entryJson(const Entry& e) {
    std::string s = "{";
    for (const auto& [k, t] : e)
        s += (s.size() > 1 ? ", \"" : "\"") + k + "\": " + t;
    return s + "}";
}

int fail(const std::string& text) {
    std::cerr << "kesu-balanceplayer: " << text << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string dat, clock, name, out, check;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--dat")
            dat = v;
        else if (a == "--clock")
            clock = v;
        else if (a == "--player")
            name = v;
        else if (a == "--out")
            out = v;
        else if (a == "--check")
            check = v;
        else
            return fail("unknown argument " + a);
    }
    Player player;
    kesu::TimeOfDay time;
    if (dat.empty() || out.empty() == check.empty() || !playerNamed(name, player) ||
        !kesu::sim::parseClock(clock, time))
        return fail("needs --dat, --clock, --player herder|farmer|nopred|overgraze|overpump "
                    "and --out or --check");

    std::string plan = "[\n";
    try {
        kesu::VillageState s;
        kesu::RandomSource random;
        kesu::loadScenario(s, dat);
        kesu::runFirstYear(s, random, [&] { return time; });
        s.gameOver = false;
        s.deepDebtLastYear = false;
        for (int year = 1; year <= 40 && !s.gameOver; ++year) {
            std::string json = entryJson(decide(s, year, player));
            std::string error;
            auto entry = kesu::sim::parsePlan("[" + json + "]", error);
            if (!entry) return fail(error);
            kesu::sim::applyPlanEntry(s, entry->front());
            kesu::runYear(s, random);
            plan += (year > 1 ? ",\n  " : "  ") + json;
        }
    } catch (const runtime::ProgramStop& stop) {
        return fail(stop.what());
    }
    plan += "\n]\n";

    if (!check.empty()) {
        std::ifstream in(check, std::ios::binary);
        std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (shipped != plan) {
            std::cout << check << " is not the " << name << "'s game: make it anew with --out\n";
            return 1;
        }
        std::cout << check << " is the " << name << "'s game\n";
        return 0;
    }
    std::ofstream f(out, std::ios::binary | std::ios::trunc);
    f << plan;
    return f ? 0 : fail("cannot write " + out);
}
