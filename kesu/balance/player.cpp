// kesu-balanceplayer: plays the scenario as a player would and writes the game
// as a plan for kesu-sim, so that the balance plans can be made anew after the
// scenario has been changed; or checks which shortage warnings the game shows.
//   kesu-balanceplayer --dat FILE --clock HH:MM:SS.hh --player NAME
//                      (--out PLAN | --check PLAN | --shown TEXT FIRST LAST MIN MAX ...)
// Players: herder, farmer; class, the careful plan of the README that a class
// can find in the help pages; nothing, well (one more well and nothing else),
// welldiesel (that well and diesel for the tractor); and the herder with one
// mistake: nopred (no hunting), overgraze (buys 600 animals and never sells),
// overpump (4 more wells, 12 motor pumps and their diesel). --check plays the
// game and compares it with PLAN. --shown TEXT FIRST LAST MIN MAX: the status
// screen's warning holds TEXT in MIN to MAX of the years FIRST to LAST.
//
// Every player reads what a player can see or work out: the herd, the green
// area and the fields, the meat and grain in store and the inhabitants. The
// herder and the farmer keep the herd at seven tenths of what a dry year's
// pasture feeds, selling the animals above it each year, and sell the meat and
// grain beyond a reserve; the class enters its plan once and then sells each
// year the animals above 1000.
#include "kesu/balance/tool_rules.h"
#include "kesu/files/plan.h"
#include "kesu/model/scenario.h"
#include "kesu/model/year.h"
#include "kesu/sim/batch.h"
#include "platform/command_line.h"
#include "runtime/program_stop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
    double target = 0.9;   // share of a dry year's pasture the herd may fill; 0: no sales
    double herdTarget = 0; // above 0: the herd is kept at this many animals instead
    std::string slaughter = "0.20";
    int hunting = 40, health = 40, familyPlanning = 0;
    double grainReserve = -1; // sacks kept per inhabitant; below 0: grain is not sold
    bool steady = false;      // meat and grain sales are entered once, with the start
    bool idle = false;        // enters the start and nothing else, ever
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
    if (name == "class") {
        // Moderate hunting, some health care and family planning, one more
        // well, a grain store with diesel for it and the tractor, fertilizer,
        // and meat sold every year.
        p.herdTarget = 1000;
        p.health = 30;
        p.familyPlanning = 10;
        p.steady = true;
        p.start = {{"wellChange", "1"},
                   {"grainStoreUnitOrder", "1"},
                   {"dieselOrderThousands", "16"},
                   {"fertilizer", "30"},
                   {"meatSalesPlanned", "200"}};
        return true;
    }
    if (name == "nothing" || name == "well" || name == "welldiesel") {
        p.idle = true;
        if (name != "nothing") p.start = {{"wellChange", "1"}};
        if (name == "welldiesel") p.start["dieselOrderThousands"] = "12";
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
    if (p.idle) return i == 1 ? p.start : e;
    const auto& v = s.values;
    using V = kesu::ValueBlock;
    auto value = [&](kesu::Real V::*member) { return (v.*member).toDouble(); };
    if (i == 1) {
        e = p.start;
        e["slaughterRate"] = p.slaughter;
        e["predatorControlPercent"] = std::to_string(p.hunting);
        e["healthCarePercent"] = std::to_string(p.health);
        e["familyPlanning"] = std::to_string(p.familyPlanning);
    } else if (p.hunting > 0 && value(&V::predatorControlPercent) == 0 &&
               value(&V::capital) > -400000) {
        // The bank stopped the spending; enter it again once the debt allows.
        e["predatorControlPercent"] = std::to_string(p.hunting);
        e["healthCarePercent"] = std::to_string(p.health);
        e["familyPlanning"] = std::to_string(p.familyPlanning);
        for (const char* k : {"fertilizer", "dieselOrderThousands"})
            if (p.start.count(k)) e[k] = p.start.at(k);
    }
    // The animals above the herd to keep are sold; the year's growth makes up
    // for the slaughter and the predators.
    double dryYearPasture = value(&V::fodderPerArea) * 0.45 *
                            std::max(0.0, value(&V::vegetationArea) - value(&V::fieldArea)) /
                            666.67;
    double keep = p.herdTarget > 0 ? p.herdTarget : p.target * dryYearPasture;
    e["animalSalesPlanned"] = p.target > 0 ? whole(std::max(0.0, value(&V::herdSize) - keep)) : "0";
    if (p.steady) return e;
    e["meatSalesPlanned"] = whole(std::max(0.0, value(&V::meatStock) - 0.3 * s.populationTotal));
    if (p.grainReserve >= 0)
        e["grainSalesPlanned"] =
            whole(100 * std::max(0.0, value(&V::grainStock) - p.grainReserve * s.populationTotal));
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

// --shown TEXT FIRST LAST MIN MAX
struct ShownFigure {
    std::string text;
    int first, last, min, max;
    int count = 0;
};

int main(int argc, char** argv) {
    std::string dat, clock, name, out, check;
    std::vector<ShownFigure> shown;
    auto into = [](std::string& field) {
        return [&field](const std::string& text) { field = text; };
    };
    const std::vector<platform::CommandLineOption> options = {
        {"--dat", "FILE", "", into(dat)},
        {"--clock", "HH:MM:SS.hh", "", into(clock)},
        {"--player", "NAME", "", into(name)},
        {"--out", "PLAN", "", into(out)},
        {"--check", "PLAN", "", into(check)},
        {"--shown",
         "TEXT FIRST LAST MIN MAX",
         "",
         {},
         [&shown](const std::vector<std::string>& v) {
             shown.push_back({v[0], std::atoi(v[1].c_str()), std::atoi(v[2].c_str()),
                              std::atoi(v[3].c_str()), std::atoi(v[4].c_str())});
         }},
    };
    try {
        platform::readCommandLine(argc, argv, options, kesu::balance::toolRules());
    } catch (const platform::CommandLineError& e) {
        return fail(e.what());
    }
    Player player;
    const std::optional<kesu::TimeOfDay> parsed = kesu::parseTimeOfDay(clock);
    if (dat.empty() || (out.empty() && check.empty() && shown.empty()) ||
        (!out.empty() && !check.empty()) || !playerNamed(name, player) || !parsed)
        return fail("needs --dat, --clock, --player herder|farmer|class|nothing|well|welldiesel|"
                    "nopred|overgraze|overpump and --out, --check or --shown");

    std::string plan = "[\n";
    try {
        kesu::VillageState s;
        kesu::RandomSource random;
        kesu::loadScenario(s, dat);
        kesu::runFirstYear(s, random, [&] { return *parsed; });
        s.gameOver = false;
        s.deepDebtLastYear = false;
        // What the status screen shows after each year.
        auto look = [&] {
            for (ShownFigure& w : shown)
                if (s.year >= w.first && s.year <= w.last &&
                    s.shortageWarning.find(w.text) != std::string::npos)
                    ++w.count;
        };
        look();
        for (int year = 1; year <= 40 && !s.gameOver; ++year) {
            std::string json = entryJson(decide(s, year, player));
            std::string error;
            auto entry = kesu::parsePlan("[" + json + "]", error);
            if (!entry) return fail(error);
            kesu::applyPlanEntry(s, entry->front());
            kesu::runYear(s, random);
            look();
            plan += (year > 1 ? ",\n  " : "  ") + json;
        }
    } catch (const runtime::ProgramStop& stop) {
        return fail(stop.what());
    }
    plan += "\n]\n";

    int failures = 0;
    for (const ShownFigure& w : shown) {
        bool ok = w.count >= w.min && w.count <= w.max;
        std::cout << (ok ? "ok:     " : "FAILED: ") << "\"" << w.text << "\" is shown in "
                  << w.count << " of the years " << w.first << " to " << w.last << " (wanted "
                  << w.min << " to " << w.max << ")\n";
        failures += !ok;
    }
    if (!check.empty()) {
        std::ifstream in(check, std::ios::binary);
        std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (shipped != plan) {
            std::cout << check << " is not the " << name << "'s game: make it anew with --out\n";
            return 1;
        }
        std::cout << check << " is the " << name << "'s game\n";
    }
    if (!out.empty()) {
        std::ofstream f(out, std::ios::binary | std::ios::trunc);
        f << plan;
        if (!f) return fail("cannot write " + out);
    }
    return failures == 0 ? 0 : 1;
}
