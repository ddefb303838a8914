// kesu-sim's command line: "--name VALUE" only, the last value of a repeated
// option, and each fault in kesu-sim's words.
#include "kesu/sim/sim_command_line.h"

#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace kesu::sim {
namespace {

// Each outcome, values or fault, is flattened into one string, so a single comparison covers both
// kinds of case.
TEST(SimCommandLine, ReadsAsAlways) {
    struct Case {
        std::vector<std::string> arguments;
        std::string read; // the options' values in name order, or the message
    };
    // An option takes the next argument as its value whatever it looks like, so --out followed by
    // --dat stores "--dat". Arguments are read from left to right: --version ends the reading
    // before --nonsense is met, while --nonsense before --help is a fault.
    const std::vector<Case> cases = {
        {{"--dat", "a", "--years", "3", "--dat", "b", "--bench"}, "--dat=b --years=3 bench"},
        {{"--out", "--dat", "--name", "-"}, "--name=- --out=--dat"},
        {{"--csv", ""}, "--csv="},
        {{"--version", "--nonsense"}, "--version"},
        {{"--dat", "--help"}, "--dat=--help"},
        {{"--dat"}, "--dat needs a value"},
        {{"--dat", "x", "--from-year"}, "--from-year needs a value"},
        {{"--dat=x"}, "unknown option --dat=x"},
        {{"--bench=1"}, "unknown option --bench=1"},
        {{"--help=1"}, "unknown option --help=1"},
        {{"GAME"}, "unknown option GAME"},
        {{"--"}, "unknown option --"},
        {{"--\x1b[2J"}, "unknown option --\\x1B[2J"},
        {{"--nonsense", "--help"}, "unknown option --nonsense"},
        {{"--nonsense", "--years"}, "unknown option --nonsense"},
    };
    for (const Case& c : cases) {
        std::string read;
        try {
            const SimArguments a = readSimArguments(c.arguments);
            for (const auto& [name, value] : a.values)
                read += (read.empty() ? "" : " ") + name + "=" + value;
            if (a.bench) read += " bench";
            // Added without a space, so a case expecting just "--version" also proves that no
            // values came with it.
            if (!a.shown.empty()) read += a.shown;
        } catch (const platform::CommandLineError& e) {
            // The message takes the place of the option text.
            read = e.what();
        }
        // Brackets make an empty argument visible in the failure output.
        std::string line;
        for (const std::string& a : c.arguments)
            line += " [" + a + "]";
        EXPECT_EQ(read, c.read) << "arguments:" << line;
    }
}

} // namespace
} // namespace kesu::sim
