/*
 * Runs readers of text, scenarios, saved games, protocols and replies on arbitrary bytes and tests
 * what must hold of the results whatever the input was. A check takes one input as a byte view and
 * returns normally if its rules hold; a broken rule leaves it as a CheckFailure thrown through
 * Require. Where a reader may end the program on bad data, StopsOnlyWith turns the permitted error
 * numbers into a pass. Readers that need a real file get one from a scratch folder that lasts as
 * long as the process. AllTargets pairs the checks with the names under which a caller can look
 * them up.
 */
#include "tests/fuzz/checks.h"

#include "kesu/files/menu_file.h"
#include "kesu/files/message_file.h"
#include "kesu/files/saved_game_file.h"
#include "kesu/files/textblock_file.h"
#include "kesu/model/scenario.h"
#include "kesu/overview/class_input.h"
#include "kesu/overview/class_page.h"
#include "kesu/overview/ending.h"
#include "morv5/replies.h"
#include "morv5/results_file.h"
#include "platform/keyscript.h"
#include "runtime/runerror.h"
#include "tests/support/support.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>

namespace reliability {

namespace fs = std::filesystem;

namespace {

// The text is built before the call even when the condition holds, so whatever goes into it must
// be valid to evaluate in both cases.
void Require(bool holds, const std::string& what) {
    if (!holds) throw CheckFailure(what);
}

// One scratch folder per process for the readers that only take files.
class Scratch {
  public:
    fs::path write(const std::string& name, std::string_view bytes) const {
        const fs::path file = folder_ / name;
        Require(testsupport::WriteBytes(file, bytes),
                "cannot write the scratch file " + file.string());
        return file;
    }
    const fs::path& dir() const { return folder_.path(); }

  private:
    testsupport::ScratchFolder folder_{"reliability"};
};

// The folder is made on the first call and shared by later inputs, so a check has to write its
// file anew before reading it.
const Scratch& scratch() {
    static const Scratch s;
    return s;
}

// A program stop is allowed only with one of the reader's error numbers.
template <class F> void StopsOnlyWith(std::initializer_list<int> allowed, F&& read) {
    // A read that ends without a stop passes too. Only ProgramStop is caught here, and what
    // follows the stop inside the callable is skipped.
    try {
        read();
    } catch (const runtime::ProgramStop& stop) {
        for (int status : allowed)
            if (stop.status() == status) return;
        throw CheckFailure("stopped with status " + std::to_string(stop.status()) + ": " +
                           stop.what());
    }
}

// The view is copied into a string, so the reader does not depend on how long the caller keeps the
// bytes.
kesu::DosTextReader Reader(std::string_view bytes) {
    return kesu::DosTextReader(std::string(bytes), "fuzz");
}

} // namespace

namespace {

// [+|-]digits, with at most `maxDigits` digits.
bool PlainInteger(std::string_view text, std::size_t maxDigits) {
    // Only one sign is taken off: "+-5" leaves "-5", which fails the digit test, and a lone "+"
    // leaves nothing and fails as empty.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    return !text.empty() && text.size() <= maxDigits &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

void CheckDosText(std::string_view bytes) {
    using kesu::DecimalStatus;
    const kesu::DecimalReal strict = kesu::parseDecimalReal(bytes, kesu::RealGrammar::strict);
    const kesu::DecimalReal lenient = kesu::parseDecimalReal(bytes, kesu::RealGrammar::lenient);
    // Whatever the strict grammar accepts or finds out of range, the lenient one must judge alike.
    // The reverse is not asked: a text may be valid only under the lenient grammar.
    if (strict.status != DecimalStatus::invalid) {
        Require(lenient.status == strict.status, "a strict real is no lenient one");
        if (strict.status == DecimalStatus::ok)
            Require(lenient.value.ext() == strict.value.ext(), "the two grammars differ in value");
    }
    if (lenient.status == DecimalStatus::ok) {
        const kesu::Extended v = lenient.value.ext();
        Require(v <= kesu::Real::largest().ext() && v >= -kesu::Real::largest().ext(),
                "a real beyond the range");
    }
    // Twelve digits fit the 39-bit mantissa exactly.
    if (PlainInteger(bytes, 12)) {
        // The largest case, 999999999999, lies below 2^40 = 1099511627776. It also fits a long
        // long, so stoll, which reads the sign itself, cannot overflow.
        Require(lenient.status == DecimalStatus::ok, "a plain integer is no real");
        Require(lenient.value.ext() == kesu::Extended(std::stoll(std::string(bytes))),
                "an integer is not exact");
    }
    const std::optional<std::int16_t> small = kesu::parseInt16(bytes);
    // With the text's own length as the limit, only the form counts here. Empty text is no plain
    // integer, which makes the look at bytes[0] below valid.
    if (PlainInteger(bytes, bytes.size())) {
        // Leading zeros make a text long, not a number large.
        std::string_view digits = bytes.substr(bytes[0] == '+' || bytes[0] == '-');
        // For zeros alone the search gives npos, so min cuts it to the length: "000" becomes empty
        // and counts as 0 below.
        digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
        // More than six significant digits become 1000000, which is out of range with either sign,
        // so stol is not given a number too big for it. "-0032768" gives 32768 and then -32768,
        // which is in range; "32768" is not.
        const long exact = digits.size() > 6 ? 1000000
                           : digits.empty()  ? 0
                                             : std::stol(std::string(digits));
        const long value = bytes[0] == '-' ? -exact : exact;
        const bool inRange = value >= -32768 && value <= 32767;
        Require(small.has_value() == inRange, "int16 texts are not exactly those in range");
        if (small) Require(*small == value, "an int16 text reads as another number");
    } else {
        Require(!small, "an int16 from a text that is no integer");
    }

    kesu::DosTextReader lines = Reader(bytes);
    std::size_t read = 0;
    while (!lines.eof()) {
        const std::string line = lines.readLine();
        Require(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
        // The one added stands for the line end, which the last line may lack: "ab\ncd" has 5
        // bytes and counts 3 + 3 = 6, the most allowed. Because even an empty line adds one, a
        // reader that never reaches its end fails here instead of looping forever.
        read += line.size() + 1;
        Require(read <= bytes.size() + 1, "more read than the text holds");
    }
    // A second reader starts again at the first byte, as the one above has been read to its end.
    kesu::DosTextReader numbers = Reader(bytes);
    StopsOnlyWith({kesu::kErrorInvalidNumber, kesu::kErrorOverflow}, [&] {
        for (std::size_t n = 0; !numbers.eof(); ++n) {
            // Real and integer reads take turns, and there can be no more of them than bytes. A
            // read that consumes nothing would otherwise keep this loop going.
            Require(n <= bytes.size(), "numbers read without an end");
            if (n % 2 == 0)
                numbers.readReal();
            else
                numbers.readInteger();
        }
        // Reached only if no number stopped the reading; a read at the end must then give 0 rather
        // than stop.
        Require(numbers.readReal().ext() == 0, "a number after the end is not 0");
    });
}

void CheckScenario(std::string_view bytes) {
    const fs::path file = scratch().write("KESU.DAT", bytes);
    kesu::VillageState s;
    StopsOnlyWith({kesu::kErrorInvalidNumber, kesu::kErrorOverflow}, [&] {
        kesu::loadScenario(s, file);
        for (int k = 1; k <= s.indicatorName.size(); ++k)
            Require(s.indicatorName[k].size() == 10, "an indicator name is not 10 characters");
        Require(s.year == 0, "a scenario starts at year 0");
    });
}

void CheckMenus(std::string_view bytes) {
    kesu::DosTextReader in = Reader(bytes);
    // The result is fetched through getMenu, not returned, so each input has to be read in before
    // the menus are looked at. No stop is permitted here: a ProgramStop would pass on to the
    // caller.
    kesu::readMenus(in);
    for (int menu : kesu::kMenuNumbers) {
        const kesu::MenuRecord& m = kesu::getMenu(menu);
        Require(m.count <= kesu::kMenuItems,
                "menu " + std::to_string(menu) + " has too many items");
        for (const std::string& item : m.items)
            Require(item.size() == kesu::kMenuItemLength,
                    "an item of menu " + std::to_string(menu) + " is not 7 characters");
        // The count is tested for 0 first because it serves as an index less one. The upper bound
        // and the item length were checked above, before this line relies on them.
        Require(m.count == 0 || m.items[m.count - 1][0] != ' ',
                "the last item of menu " + std::to_string(menu) + " begins with a blank");
    }
}

void CheckTextBlocks(std::string_view bytes) {
    kesu::DosTextReader in = Reader(bytes);
    kesu::readTextBlocks(in);
    // The table's numbers and a few outside it.
    static const std::vector<int> numbers = [] {
        std::vector<int> n = {0, 4, 900, 901, 999, 9999};
        n.insert(n.end(), kesu::kTextBlockNumbers.begin(), kesu::kTextBlockNumbers.end());
        return n;
    }();
    for (int block : numbers) {
        const kesu::TextBlock& b = kesu::getTextBlock(block);
        if (std::find(kesu::kTextBlockNumbers.begin(), kesu::kTextBlockNumbers.end(), block) ==
            kesu::kTextBlockNumbers.end()) {
            // A number outside the table must yield an empty block, not a failure or another
            // block's lines.
            Require(b.count == 0, "block " + std::to_string(block) + " is outside the table");
            continue;
        }
        Require(b.count >= 0 && b.count <= kesu::kTextBlockLines,
                "block " + std::to_string(block) + " has a bad line count");
        for (const std::string& line : b.lines)
            Require(line.size() <= kesu::kTextLineLength,
                    "a line of block " + std::to_string(block) + " is too long");
    }
    for (const std::string& line : kesu::protocolHeaderLines)
        Require(line.size() <= kesu::kProtocolHeaderLength, "a protocol header line is too long");
}

void CheckMessages(std::string_view bytes) {
    kesu::DosTextReader in = Reader(bytes);
    kesu::readMessages(in);
    for (int n = 1; n <= kesu::kMessageCount; ++n) {
        const kesu::MessageRecord& m = kesu::getMessage(n);
        const std::string name = "message " + std::to_string(n);
        Require(m.lineCount <= 2, name + " has more than 2 lines");
        Require(m.inputColumn <= kesu::kMessageLineLength, name + " has its input beyond the line");
        for (const std::string& line : m.lines)
            Require(line.size() == kesu::kMessageLineLength, name + " has a line not 39 long");
        if (m.lineCount > 0) {
            Require(m.inputColumn >= 1, name + " has text but no input column");
            // Columns count from 1, so column 39 of a two-line message is lines[1][38]. The checks
            // above on line count, column and line length keep both indices in range, and must
            // stay ahead of this one.
            Require(m.lines[m.lineCount - 1][m.inputColumn - 1] != ' ',
                    name + " has its input column after a blank");
        }
    }
    Require(kesu::yesLetter == kesu::getMessage(1).lines[0][0],
            "the yes letter is not message 1's");
}

void CheckSavedGame(std::string_view bytes) {
    kesu::VillageState s;
    // Kept to show that a refused text leaves the state untouched, with no half of it already
    // filled in.
    const kesu::VillageState before = s;
    kesu::SavedGameRead read = kesu::readSavedGameText(bytes, s);
    if (!read.ok()) {
        Require(read.result.error == kesu::kDamagedSavedGame,
                "refused with error " + std::to_string(read.result.error));
        Require(s == before, "a refused saved game changed the village state");
        return;
    }
    // Written and read back, a game keeps its values from the second writing
    // on: the first may round (a tiny negative is written -0.000 and reads as 0).
    const std::string first = kesu::savedGameText(s);
    // The chain is bytes, s, first, second, written, third. Only second and third, and their two
    // texts, are compared, since s may still hold digits that the first writing rounds away.
    kesu::VillageState second;
    read = kesu::readSavedGameText(first, second);
    Require(read.ok(), "a written saved game is refused: " + read.result.message);
    const std::string written = kesu::savedGameText(second);
    kesu::VillageState third;
    read = kesu::readSavedGameText(written, third);
    Require(read.ok(), "a written saved game is refused: " + read.result.message);
    Require(third == second, "a written saved game reads back other values");
    Require(kesu::savedGameText(third) == written, "a written saved game reads back differently");
}

void CheckKeyScript(std::string_view bytes) {
    try {
        const std::vector<platform::ScriptStep> steps = platform::parseKeyScript(bytes, "fuzz");
        // A step takes at least one character of the script, so an empty script can give no steps.
        Require(steps.size() <= bytes.size(), "more steps than characters");
    } catch (const platform::KeyScriptError& error) {
        Require(error.line() >= 1 && error.column() >= 1, "an error outside the script");
        const std::string place =
            "fuzz:" + std::to_string(error.line()) + ":" + std::to_string(error.column()) + ":";
        Require(std::string_view(error.what()).starts_with(place),
                std::string("an error without its place: ") + error.what());
    }
}

void CheckNumber(std::string_view bytes) {
    const float value = morv5::ParseNumber(bytes);
    // This comes before the comparison below because it also rules out NaN, which is unequal even
    // to itself.
    Require(std::isfinite(value), "a reply reads as an infinite number");
    const std::string padded = " \t\n" + std::string(bytes);
    Require(morv5::ParseNumber(padded) == value, "blanks in front change the number");
}

void CheckTextField(std::string_view bytes) {
    const std::string field = morv5::ReadTextField(bytes);
    // An empty field passes, as an empty string is found in any text.
    Require(bytes.find(field) != std::string_view::npos, "the text field is not part of the reply");
    // A comma may be part of the field only if the reply has a quotation mark somewhere; otherwise
    // the comma should have ended the field.
    Require(field.find(',') == std::string::npos || bytes.find('"') != std::string_view::npos,
            "an unquoted field holds a comma");
}

void CheckResultsTable(std::string_view bytes) {
    // ResultsFile is given only the folder, so the bytes must lie there under the name it looks
    // for.
    scratch().write(morv5::kResultsFileName, bytes);
    const morv5::ResultsFile results(scratch().dir());
    for (int yy : {0, 10}) {
        const std::vector<std::string> lines = results.ReadResultsTable(yy);
        // The bound grows with the argument: at most 2 lines for 0 and 12 for 10.
        Require(lines.size() <= static_cast<std::size_t>(yy) + 2, "more lines than asked for");
        for (const std::string& line : lines) {
            Require(line.size() <= 255, "a results line longer than 255");
            Require(line.find_first_of("\r\x1a") == std::string::npos,
                    "a results line holds a line end or Ctrl-Z");
        }
    }
}

void CheckProtocol(std::string_view bytes) {
    const kesu::ProtocolContents c = kesu::readProtocol(std::string(bytes));
    // Exactly one of the two must hold: no fault and at least one year, or a fault and no years at
    // all.
    Require((c.fault == kesu::ProtocolFault::noFault) != c.years.empty(),
            "a protocol with a fault and years, or with neither");
    for (std::size_t i = 0; i < c.years.size(); ++i) {
        const kesu::ProtocolYear& y = c.years[i];
        // The order is strict, so the same year twice fails as well.
        Require(i == 0 || y.value(kesu::ProtocolField::year) >
                              c.years[i - 1].value(kesu::ProtocolField::year),
                "the years of a protocol read back out of order");
        // A comma, quotation mark or line end in a field would also upset the spreadsheet rows
        // counted below.
        for (std::size_t k = 0; k < kesu::kProtocolColumnCount; ++k)
            Require(!y.texts[k].empty() &&
                        y.texts[k].find_first_of(" \r\n\x1a,\"") == std::string::npos,
                    "a protocol field that is no number text");
    }
    // What kesu-report makes of it: one spreadsheet row per year, a whole page.
    const std::string csv = kesu::classCsv({{"g", c.years}});
    // The extra line is the heading, which must be there even when the protocol has no years.
    Require(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')) ==
                c.years.size() + 1,
            "a spreadsheet row that is not one year");
    // The result is not looked at; the call only has to come through, also for an empty list of
    // years.
    kesu::endingOf(c.years);
    if (!c.years.empty()) {
        const std::string page = kesu::classPage({{"g", c.years}}, {});
        const std::string_view end = "</body>\n</html>\n";
        // The size is compared first so that the subtraction cannot wrap below zero; the page must
        // also hold something before its closing tags.
        Require(page.size() > end.size() && page.substr(page.size() - end.size()) == end,
                "a page that does not end");
    }
}

// A student's export or a teacher's zip of them: games and warnings, never a
// game without years, never a warning without its file.
void CheckExport(std::string_view bytes) {
    // The same bytes are offered under both endings, with a fresh ClassInput each time so that
    // games and warnings from one do not count for the other.
    for (const char* name : {"x.zip", "x.pkl"}) {
        kesu::ClassInput input;
        input.readBytes(name, std::string(bytes));
        for (const kesu::ProtocolGame& g : input.games())
            Require(!g.years.empty() && !g.name.empty(), "a game without years or name");
        // The file named need only begin with the given name, which leaves room for more text
        // after it.
        for (const kesu::InputWarning& w : input.warnings())
            Require(w.file.rfind(name, 0) == 0 && !w.english.empty() && !w.german.empty(),
                    "a warning that names no file or says nothing");
        // Even an empty input has to leave a trace, so no file is dropped in silence.
        Require(!input.games().empty() || !input.warnings().empty(),
                "a file that gives neither a game nor a warning");
    }
}

// The table is built on the first call and lives until the process ends, so the reference stays
// valid. A new check needs an entry here to be found by name.
const std::vector<FuzzTarget>& AllTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"dostext", CheckDosText},       {"scenario", CheckScenario}, {"menus", CheckMenus},
        {"textblocks", CheckTextBlocks}, {"messages", CheckMessages}, {"savedgame", CheckSavedGame},
        {"keyscript", CheckKeyScript},   {"number", CheckNumber},     {"textfield", CheckTextField},
        {"results", CheckResultsTable},  {"protocol", CheckProtocol}, {"export", CheckExport},
    };
    return targets;
}

} // namespace reliability
