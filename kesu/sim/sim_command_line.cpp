/*
 * Turns the argument list into a SimArguments. It builds a table of options whose callbacks write
 * into one local result, hands the table and its rules to the platform's reader, and returns what
 * the callbacks stored. Values stay as text here, with no check of their form or of which options
 * go together.
 */
#include "kesu/sim/sim_command_line.h"

#include "platform/command_line.h"
#include "platform/quote.h"

namespace kesu::sim {

SimArguments readSimArguments(const std::vector<std::string>& arguments) {
    // The callbacks hold a reference to this local, so they may run only until the function
    // returns.
    SimArguments a;
    std::vector<platform::CommandLineOption> options;
    // kesu-sim --help describes them (kHelp): the value names are for the layer.
    for (const auto& [option, valueName] : {std::pair{"--dat", "FILE"},
                                            {"--clock", "HH:MM:SS.hh"},
                                            {"--plan", "PLAN.json"},
                                            {"--years", "N"},
                                            {"--name", "NAME"},
                                            {"--out", "DIR"},
                                            {"--header", "FILE"},
                                            {"--games", "K"},
                                            {"--csv", "FILE"},
                                            {"--replay", "FILE"},
                                            {"--from-year", "N"}})
        options.push_back({option, valueName, "",
                           [&a, name = option](const std::string& v) { a.values[name] = v; }});
    // A flag without a value: the callback ignores its string.
    options.push_back({"--bench", "", "", [&a](const std::string&) { a.bench = true; }});
    // Storing the name lets one field tell the two apart; it stays empty when neither is given.
    for (const char* name : {"--help", "--version"})
        options.push_back(
            {name, "", "", [&a, name](const std::string&) { a.shown = name; }, {}, true});
    const platform::CommandLineRules rules{
        .valueAfterEquals = false,
        .unknownOption =
            [](const std::string& argument) {
                return "unknown option " + platform::quoteForMessage(argument);
            },
        .missingValue =
            [](const platform::CommandLineOption& o) { return o.name + " needs a value"; },
    };
    platform::readCommandLine(arguments, options, rules);
    return a;
}

} // namespace kesu::sim
