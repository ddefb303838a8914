// kesu-balancecheck: plays the shipped scenario with a plan through kesu-sim and
// checks what the protocol shows. It keeps the scenario a game a class can
// learn from: doing nothing ruins the village, sensible plans keep it, and each
// kind of neglect shows its harm.
//
//   kesu-balancecheck --sim EXE --dat FILE --plan PLAN --clock HH:MM:SS.hh --years N
//                     --out DIR [--reference PLAN] CONDITION...
// Conditions:
//   --ends-between A B       the game ends in a year from A to B
//   --lasts                  the game runs all N years
//   --capital-above X        the capital of every year is above X
//   --capital-rises-in F     the capital rises from one year to the next in at
//                            least the share F of the years
//   --lower FIELD YEAR F     FIELD in YEAR is at most F times that of the reference plan
//   --lower-value K F        value K of the village (1 to 53) after the last year is at
//                            most F times that of the reference plan (from the saved games)
// FIELD is one of year, people, herd, rain, vegetation, fields, wells, capital, harvest.
#include "kesu/balance/tool_rules.h"
#include "platform/command_line.h"
#include "tests/support/spawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::vector<std::string> kFields = {"year",   "people", "herd",    "rain",   "vegetation",
                                          "fields", "wells",  "capital", "harvest"};

struct CheckOptions {
    std::string sim, dat, planFile, reference, clock, out;
    int years = 0;
    std::vector<std::vector<std::string>> conditions;
};

int fail(const std::string& text) {
    std::cerr << "kesu-balancecheck: " << text << "\n";
    return 2;
}

// Runs kesu-sim without a shell and reads back the year lines of its protocol.
bool play(const CheckOptions& o, const std::string& plan, const std::string& name,
          std::vector<std::vector<double>>& years, std::string& error) {
    std::vector<std::string> args = {o.sim,     "--dat",   o.dat,
                                     "--clock", o.clock,   "--plan",
                                     plan,      "--years", std::to_string(o.years),
                                     "--name",  name,      "--out",
                                     o.out};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, o.sim.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        error = "cannot start " + o.sim;
        return false;
    }
    // kesu-sim plays in well under a second; one that hangs is stopped.
    bool hung = false;
    const int status = testsupport::WaitFor(pid, std::chrono::minutes(2), hung);
    if (hung) {
        error = "kesu-sim did not end on " + plan;
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "kesu-sim failed on " + plan;
        return false;
    }
    std::ifstream in(o.out + "/" + name + ".pkl");
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (n <= 10) continue; // the header
        std::istringstream fields(line);
        std::vector<double> values;
        for (double v; fields >> v;)
            values.push_back(v);
        if (values.size() != kFields.size()) {
            error = name + ".pkl, line " + std::to_string(n) + ": not a year line";
            return false;
        }
        years.push_back(values);
    }
    if (years.empty()) {
        error = name + ".pkl has no year lines";
        return false;
    }
    return true;
}

// Value k of the value block: the saved game begins with the 53 values.
bool savedValue(const std::string& path, int k, double& value) {
    std::ifstream in(path);
    for (int i = 1; i <= k; ++i)
        if (!(in >> value)) return false;
    return true;
}

int fieldIndex(const std::string& name) {
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (kFields[i] == name) return static_cast<int>(i);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    CheckOptions o;
    auto into = [](std::string& field) { return [&field](const std::string& v) { field = v; }; };
    std::vector<platform::CommandLineOption> options = {
        {"--sim", "EXE", "", into(o.sim)},
        {"--dat", "FILE", "", into(o.dat)},
        {"--plan", "PLAN", "", into(o.planFile)},
        {"--reference", "PLAN", "", into(o.reference)},
        {"--clock", "HH:MM:SS.hh", "", into(o.clock)},
        {"--out", "DIR", "", into(o.out)},
        {"--years", "N", "", [&o](const std::string& v) { o.years = std::atoi(v.c_str()); }},
    };
    // The conditions, each kept with its values in the order given.
    for (const auto& [condition, values] : {std::pair{"--ends-between", "A B"},
                                            {"--lasts", ""},
                                            {"--capital-above", "X"},
                                            {"--capital-rises-in", "F"},
                                            {"--lower", "FIELD YEAR F"},
                                            {"--lower-value", "K F"}})
        options.push_back(
            {condition, values, "", {}, [&o, name = condition](const std::vector<std::string>& v) {
                 o.conditions.push_back({name});
                 o.conditions.back().insert(o.conditions.back().end(), v.begin(), v.end());
             }});
    try {
        platform::readCommandLine(argc, argv, options, kesu::balance::toolRules());
    } catch (const platform::CommandLineError& e) {
        return fail(e.what());
    }
    if (o.sim.empty() || o.dat.empty() || o.planFile.empty() || o.clock.empty() || o.out.empty() ||
        o.years <= 0 || o.conditions.empty())
        return fail("needs --sim, --dat, --plan, --clock, --years, --out and a condition");

    std::string error;
    std::vector<std::vector<double>> played, reference;
    if (!play(o, o.planFile, "plan", played, error)) return fail(error);
    if (!o.reference.empty() && !play(o, o.reference, "reference", reference, error))
        return fail(error);

    const int lastYear = static_cast<int>(played.back()[0]);
    const bool ended = static_cast<int>(played.size()) < o.years + 1;
    int failures = 0;
    auto report = [&](bool ok, const std::string& text) {
        std::cout << (ok ? "ok:     " : "FAILED: ") << text << "\n";
        if (!ok) ++failures;
    };
    for (const auto& c : o.conditions) {
        if (c[0] == "--ends-between") {
            int a = std::atoi(c[1].c_str()), b = std::atoi(c[2].c_str());
            report(ended && lastYear >= a && lastYear <= b,
                   "the game ends in a year from " + c[1] + " to " + c[2] + " (" +
                       (ended ? "ended in year " + std::to_string(lastYear) : "did not end") + ")");
        } else if (c[0] == "--lasts") {
            report(!ended, "the game runs all " + std::to_string(o.years) + " years (last year " +
                               std::to_string(lastYear) + ")");
        } else if (c[0] == "--capital-above") {
            double floor = std::atof(c[1].c_str()), lowest = played[0][7];
            for (const auto& y : played)
                lowest = std::min(lowest, y[7]);
            report(lowest > floor, "the capital stays above " + c[1] + " (lowest " +
                                       std::to_string(static_cast<long>(lowest)) + ")");
        } else if (c[0] == "--capital-rises-in") {
            double share = std::atof(c[1].c_str());
            int rises = 0, steps = static_cast<int>(played.size()) - 1;
            for (int k = 1; k <= steps; ++k)
                rises += played[k][7] > played[k - 1][7];
            report(steps > 0 && rises >= share * steps,
                   "the capital rises in at least " + c[1] + " of the years (" +
                       std::to_string(rises) + " of " + std::to_string(steps) + ")");
        } else if (c[0] == "--lower-value") {
            int k = std::atoi(c[1].c_str());
            double factor = std::atof(c[2].c_str()), mine = 0, theirs = 0;
            if (k < 1 || k > 53 || reference.empty())
                return fail("--lower-value needs K and --reference");
            if (!savedValue(o.out + "/plan.spl", k, mine) ||
                !savedValue(o.out + "/reference.spl", k, theirs))
                return fail("cannot read the saved games in " + o.out);
            report(mine <= factor * theirs, "value " + c[1] + " at the end is at most " + c[2] +
                                                " times the reference (" + std::to_string(mine) +
                                                " against " + std::to_string(theirs) + ")");
        } else if (c[0] == "--lower") {
            int f = fieldIndex(c[1]);
            int year = std::atoi(c[2].c_str());
            double factor = std::atof(c[3].c_str());
            if (f < 0 || reference.empty()) return fail("--lower needs a FIELD and --reference");
            auto at = [&](const std::vector<std::vector<double>>& ys) -> const double* {
                for (const auto& y : ys)
                    if (static_cast<int>(y[0]) == year) return &y[f];
                return nullptr;
            };
            const double* mine = at(played);
            const double* theirs = at(reference);
            double value = mine ? *mine : 0; // a village that has ended has nothing left
            report(theirs && value <= factor * *theirs,
                   c[1] + " in year " + c[2] + " is at most " + c[3] + " times the reference (" +
                       std::to_string(value) + " against " +
                       (theirs ? std::to_string(*theirs) : std::string("none")) + ")");
        }
    }
    return failures == 0 ? 0 : 1;
}
