#pragma once
// Turning the editable UTF-8 sources of the data files into the DOS bytes that
// kesu reads: code page 437, lines ended by CR LF.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kesu::tools {

// The code page 437 byte of a Unicode character, if it has a printable one:
// a data file holds no control characters.
std::optional<unsigned char> cp437FromUnicode(char32_t c);

struct Converted {
    std::string bytes; // the DOS file, when error is empty
    std::string error; // "line N: ..." for the first fault of the source
};

// Plain text: every line of the source becomes one line of the DOS file.
// A CR before the LF is dropped, so sources saved with DOS line ends work too.
Converted convertText(std::string_view utf8);

// The scenario source: numbers and names, one per line, each optionally
// followed by a comment after '#'; whole-comment and empty lines are dropped.
// The result has the exact layout of the scenario file: the 53 values, the 4
// age classes, the 18 prices, the 7 indicator numbers and the 7 names, each
// block after the first preceded by one separator line.
Converted convertScenario(std::string_view utf8);

} // namespace kesu::tools
