#pragma once
// The programs' command lines. Each program declares its options once, in a
// table of CommandLineOption, and words its faults in its CommandLineRules;
// readCommandLine reads the arguments against them (CLI11 finds which option
// each argument belongs to) and calls the options in the order given.
//
//   std::vector<platform::CommandLineOption> options = {
//       {"--out", "DIR", "where the files go", [&](const std::string& v) { out = v; }},
//       {"--help", "", "show this help and exit", [](const std::string&) {}, {}, true}};
//   platform::CommandLine line = platform::readCommandLine(argc, argv, options, rules);
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

struct CommandLineOption {
    std::string name; // "--width"; given as "--width VALUE" (or "--width=VALUE", see the rules)
    std::string valueName; // "N"; empty for a flag; one word for each value ("TEXT FIRST LAST")
    std::string help;      // its line in a --help that lists the options
    // Gets the value ("" for a flag); may throw std::invalid_argument with the
    // message for a bad one.
    std::function<void(const std::string& value)> apply;
    // Instead of apply, for an option of more than one value; not for a program
    // with operands, where a refused "--name=A B" would take B along.
    std::function<void(const std::vector<std::string>& values)> applyValues = {};
    // --help, --version: the arguments after it are not read.
    bool endsTheLine = false;
};

// How a program's command line reads beyond its options, and how it words a
// fault; each message is the whole text after the program's name.
struct CommandLineRules {
    // "--name=value" as well as "--name value"; else "--name=value" is unknown.
    bool valueAfterEquals = true;
    // Arguments that are no option are the program's operands (else each is an
    // unknown option): those that do not begin with '-', all after "--".
    bool takesOperands = false;
    // Every argument that is no option of the table is an operand, "--" too.
    bool everythingElseIsAnOperand = false;
    std::function<std::string(const std::string& argument)> unknownOption =
        {}; // unused with the above
    std::function<std::string(const CommandLineOption& option)> missingValue = {};
    // A flag given a value ("--flag=1"); unset: such an argument is unknown.
    std::function<std::string(const CommandLineOption& option)> flagWithValue = {};
};

// A fault in the command line, worded by the program's rules.
struct CommandLineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    std::vector<std::string> operandsGiven;   // in the order given
    const CommandLineOption* ended = nullptr; // the option that ended the line (--help)
};

// Reads argv[1..] (or `arguments`) against the table: each option's apply in
// the order given, a repeated option each time. The first fault in the order
// given throws CommandLineError; so does an apply's std::invalid_argument.
CommandLine readCommandLine(const std::vector<std::string>& arguments,
                            const std::vector<CommandLineOption>& options,
                            const CommandLineRules& rules);
CommandLine readCommandLine(int argc, const char* const* argv,
                            const std::vector<CommandLineOption>& options,
                            const CommandLineRules& rules);

} // namespace platform
