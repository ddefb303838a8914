#pragma once
// What must hold when a reader of outside input meets any bytes at all: no
// crash, no sanitizer report, and a failure only as the reader's own error.
// The same checks run under the fuzzer (clang) and replay the kept corpus in
// the normal test suite (gcc).
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace reliability {

// A broken promise of a reader, with the input's description.
class CheckFailure : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

using CheckFunction = void (*)(std::string_view bytes);

struct FuzzTarget {
    const char* name; // of the fuzz target and of its corpus folder
    CheckFunction check;
};

// The decimal texts of the runtime: the strict spelling is a lenient one of
// the same value, values stay in range, small integers are exact, int16
// texts are exactly those in range; and a DOS text reads line by line and
// number by number to its end, a bad number only as 106 or 205.
void CheckDosText(std::string_view bytes);
// The scenario file through loadScenario: a return, or run-time error 106 / 205.
void CheckScenario(std::string_view bytes);
// KESU.MNU, KESU.TXT and KESU.SPR through their record readers: they never
// fail, and every record keeps its fixed sizes.
void CheckMenus(std::string_view bytes);
void CheckTextBlocks(std::string_view bytes);
void CheckMessages(std::string_view bytes);
// A saved game: read, or refused as damaged with the state untouched; once
// written, it reads back to the same values and the same text.
void CheckSavedGame(std::string_view bytes);
// A key script: steps, or a KeyScriptError naming a line and a column.
void CheckKeyScript(std::string_view bytes);
// morv5's replies: a finite number, blanks in front change nothing; a text
// field is a piece of the reply.
void CheckNumber(std::string_view bytes);
void CheckTextField(std::string_view bytes);
// MORV5.DAT read back for display: at most yy + 2 lines of at most 255 characters.
void CheckResultsTable(std::string_view bytes);
// A protocol read by kesu-report: years in order with whole-number fields, or a
// fault and none; its spreadsheet has a row per year and its page is whole.
void CheckProtocol(std::string_view bytes);
void CheckExport(std::string_view bytes);

const std::vector<FuzzTarget>& AllTargets();

inline void PrintTo(const FuzzTarget& t, std::ostream* os) {
    *os << t.name;
}

} // namespace reliability
