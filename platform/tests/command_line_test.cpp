// The command-line layer: every form an argument can take, read as the
// programs have always read it, and every fault named at its first place.
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

enum class Grammar : std::uint8_t {
    Program,      // "--name=value", no operands (kesu, morv5)
    WithOperands, // "--name=value", operands, "--" ends the options (kesu-report)
    Spaced,       // "--name value" only, no operands (kesu-sim)
    AllOperands,  // "--name value" only, everything else a file name (kesu-datacheck)
};

CommandLineRules rulesOf(Grammar grammar) {
    CommandLineRules r;
    r.valueAfterEquals = grammar == Grammar::Program || grammar == Grammar::WithOperands;
    r.takesOperands = grammar == Grammar::WithOperands || grammar == Grammar::AllOperands;
    r.everythingElseIsAnOperand = grammar == Grammar::AllOperands;
    r.unknownOption = [](const std::string& a) { return "unknown " + a; };
    r.missingValue = [](const CommandLineOption& o) { return o.name + " needs " + o.valueName; };
    if (grammar == Grammar::Program)
        r.flagWithValue = [](const CommandLineOption& o) { return o.name + " takes no value"; };
    return r;
}

struct Case {
    Grammar grammar;
    std::vector<std::string> arguments;
    std::string read; // what the options got and the operands, in order; or the fault
};

// The options note what they get; operands follow after " | ".
std::string readAs(const Case& c) {
    std::string log;
    auto note = [&log](const std::string& name) {
        return [&log, name](const std::string& v) { log += name + "(" + v + ") "; };
    };
    const std::vector<CommandLineOption> options = {
        {"--on", "", "", note("on")},
        {"--out", "FILE", "", note("out")},
        {"--size", "N", "",
         [&log](const std::string& v) {
             if (v != "1" && v != "2") throw std::invalid_argument("--size takes 1 or 2");
             log += "size(" + v + ") ";
         }},
        {"--range",
         "FIRST LAST",
         "",
         {},
         [&log](const std::vector<std::string>& v) { log += "range(" + v[0] + "," + v[1] + ") "; }},
        {"--help", "", "", note("help"), {}, true},
    };
    try {
        const CommandLine line = readCommandLine(c.arguments, options, rulesOf(c.grammar));
        if (!line.operandsGiven.empty()) log += "|";
        for (const std::string& operand : line.operandsGiven)
            log += " " + operand;
        if (line.ended)
            log += (log.empty() || log.back() == ' ' ? "" : " ") + ("ended by " + line.ended->name);
        if (!log.empty() && log.back() == ' ') log.pop_back();
        return log;
    } catch (const CommandLineError& e) {
        return std::string("error: ") + e.what();
    }
}

TEST(CommandLine, ReadsEveryFormAsGiven) {
    const Grammar P = Grammar::Program, O = Grammar::WithOperands, S = Grammar::Spaced,
                  F = Grammar::AllOperands;
    const std::vector<Case> cases = {
        // Values after a blank and after '=', empty ones, and values that look like options.
        {P, {"--out", "a", "--out=b=c"}, "out(a) out(b=c)"},
        {P, {"--out="}, "out()"},
        {P, {"--out=", "--on"}, "out() on()"},
        {P, {"--out", ""}, "out()"},
        {P, {"--out", "--on"}, "out(--on)"},
        {P, {"--out", "--"}, "out(--)"},
        {P, {"--out", "--nope=", "--on"}, "out(--nope=) on()"},
        {P, {"--range", "1", "--on", "--on"}, "range(1,--on) on()"},
        // Repeated options each time, in order.
        {P, {"--out", "a", "--on", "--out", "b", "--on"}, "out(a) on() out(b) on()"},
        // Flags take no value, in any form.
        {P, {"--on=1"}, "error: --on takes no value"},
        {P, {"--on="}, "error: --on takes no value"},
        {P, {"--on=true"}, "error: --on takes no value"},
        {P, {"--help=x"}, "error: unknown --help=x"},
        // Missing values, unknown options, operands where there are none.
        {P, {"--out"}, "error: --out needs FILE"},
        {P, {"--range", "1"}, "error: --range needs FIRST LAST"},
        {P, {"--nope"}, "error: unknown --nope"},
        {P, {"GAME"}, "error: unknown GAME"},
        {P, {"--"}, "error: unknown --"},
        {P, {"-x"}, "error: unknown -x"},
        {P, {"-"}, "error: unknown -"},
        {P, {"--nope=1"}, "error: unknown --nope=1"},
        {P, {"--size", "3"}, "error: --size takes 1 or 2"},
        // The first fault in the order given is the one named.
        {P, {"--nope", "--out"}, "error: unknown --nope"},
        {P, {"--nope", "--size", "3"}, "error: unknown --nope"},
        {P, {"--size", "3", "--nope"}, "error: --size takes 1 or 2"},
        {P, {"GAME", "--help"}, "error: unknown GAME"},
        {P, {"--", "--help"}, "error: unknown --"},
        {P, {"--on", "--nope", "--on"}, "error: unknown --nope"},
        // --help ends the line: nothing after it is read.
        {P, {"--on", "--help", "--nope", "--out"}, "on() help() ended by --help"},
        {P, {"--out", "--help"}, "out(--help)"},
        // Operands: in order; "--" ends the options; an option's value is no operand.
        {O, {"a", "--on", "b"}, "on() | a b"},
        {O, {"a", "-x", "b"}, "error: unknown -x"},
        {O, {"a", "-", "b"}, "error: unknown -"},
        {O, {"a", "--", "-x", "--out", "b", "--"}, "| a -x --out b --"},
        {O, {"", "a"}, "|  a"},
        {O, {"--out", "--", "a"}, "out(--) | a"},
        {O, {"--out=", "a"}, "out() | a"},
        {O, {"a", "--help", "b"}, "help() | a ended by --help"},
        {O, {"--on=1"}, "error: unknown --on=1"},
        // Without the '=' form: such an argument is unknown, flags too.
        {S, {"--out=a"}, "error: unknown --out=a"},
        {S, {"--out="}, "error: unknown --out="},
        {S, {"--on=1"}, "error: unknown --on=1"},
        {S, {"--range=1", "2"}, "error: unknown --range=1"},
        {S, {"--out", "a=b"}, "out(a=b)"},
        // Everything not an option of the table is a file name, "--" too.
        {F,
         {"a", "--nope", "--", "--out", "b", "-", "--out=c", "--on=1"},
         "out(b) | a --nope -- - --out=c --on=1"},
        {F, {"--out"}, "error: --out needs FILE"},
        {F, {"a", "--help", "--out"}, "help() | a ended by --help"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments)
            line += " [" + a + "]";
        EXPECT_EQ(readAs(c), c.read) << "arguments:" << line;
    }
}

} // namespace
} // namespace platform
