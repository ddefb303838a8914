#pragma once
// kesu-sim's options, read by the programs' command-line layer.
#include <map>
#include <string>
#include <vector>

namespace kesu::sim {

struct SimArguments {
    std::map<std::string, std::string> values; // "--dat" -> its last value
    bool bench = false;
    std::string shown; // "--help" or "--version" when asked for; nothing else is read then
};

// Each option is "--name VALUE" (no "--name=VALUE"); a fault throws
// platform::CommandLineError with the message shown after "kesu-sim: ".
SimArguments readSimArguments(const std::vector<std::string>& arguments);

} // namespace kesu::sim
