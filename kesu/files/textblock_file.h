#pragma once
// The text pages of KESU.TXT, and the protocol header that block 900
// supplies. Read once at start-up, kept for the whole run.
#include "runtime/dostext.h"

#include <array>
#include <cstdint>
#include <string>

namespace kesu {

inline constexpr const char* kTextFile = "KESU.TXT";
inline constexpr int kTextBlockLines = 21;         // a page fills window A
inline constexpr std::size_t kTextLineLength = 33; // the 33rd falls outside window A
inline constexpr int kProtocolHeaderBlock = 900;
inline constexpr int kProtocolHeaderLines = 10;
inline constexpr std::size_t kProtocolHeaderLength = 80;
// The pages the program keeps; other numbers in the file are passed over.
// 37 and 38 are pages of our own: the year menu's help explains the status
// screen's rows on them. 329, also our own, is never shown: it names the
// charts' bars and lines in their summaries for screen readers.
inline constexpr std::array<int, 43> kTextBlockNumbers = {
    1,   2,   3,   23,  31,   32,   33,   34,   35,   36,   37,   38,   321,  322,
    323, 324, 325, 329, 326, 331,  332,  333,  334,  335,  336,  351,  352,  353,  354,
    3212, 3222, 3232, 3242, 3252, 3313, 3325, 3333, 3343, 3357, 3351, 3352, 3358, 3359};

struct TextBlock {
    std::int16_t count = 0;                           // lines drawn, 0 to 21
    std::array<std::string, kTextBlockLines> lines{}; // line i at lines[i - 1]
};

// The 10 header lines of every protocol file, blanks kept; empty until the
// file supplies them.
extern std::array<std::string, kProtocolHeaderLines> protocolHeaderLines;

// The block of a number; an empty block for a number outside the table.
const TextBlock& getTextBlock(int block);

// Reads KESU.TXT from the current directory. When the file cannot be opened
// the text screen is cleared, "KESU.TXT not found." written, and the program
// ends with status 0.
void loadTextBlocks();
// The record rules on an open file: every block emptied first, then the file's
// records; a later record replaces an earlier one.
void readTextBlocks(DosTextReader& in);

} // namespace kesu
