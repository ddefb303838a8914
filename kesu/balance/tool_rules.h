#pragma once
// How the two balance tools word a command line they cannot read.
#include "platform/command_line.h"

#include <string>

namespace kesu::balance {

inline platform::CommandLineRules toolRules() {
    return {
        .valueAfterEquals = false,
        .unknownOption = [](const std::string& argument) { return "unknown argument " + argument; },
        .missingValue =
            [](const platform::CommandLineOption& o) { return o.name + " needs " + o.valueName; },
    };
}

} // namespace kesu::balance
