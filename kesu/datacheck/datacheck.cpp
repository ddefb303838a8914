#include "kesu/datacheck/datacheck.h"

#include "kesu/datacheck/needs.h"
#include "kesu/files/menu_file.h"
#include "kesu/files/message_file.h"
#include "kesu/files/protocol_file.h"
#include "kesu/files/textblock_file.h"
#include "kesu/model/scenario.h"
#include "kesu/planning/dialogue_tables.h"
#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/text_case.h"
#include "runtime/dostext.h"
#include "runtime/numtext.h"
#include "runtime/program_stop.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

namespace kesu::datacheck {
namespace {

using LineList = std::vector<std::string>;

std::string num(long n) {
    return std::to_string(n);
}

// DOS text: code page 437 characters, every line ended by CR LF. Splits the
// bytes into lines and reports what the program would read differently.
LineList splitDosLines(const std::string& bytes, std::vector<Problem>& problems) {
    LineList lines;
    std::string line;
    int lineNo = 1;
    // Each kind of slip is reported once per file, at its first place; a file saved with the wrong
    // line ends would otherwise give one problem per line.
    bool reportedEnds = false, reportedControl = false, reportedUtf8 = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        // The pair is taken as one line end, and the extra step over the LF keeps it from being
        // counted again as a lone one.
        if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            ++lineNo;
            ++i;
            continue;
        }
        // A lone LF still ends the line, so that the line numbers agree with what an editor shows,
        // while a lone CR is dropped and the text around it joins up. In CR CR LF the first CR is
        // reported and the other two characters end the line as usual.
        if (b == '\r' || b == '\n') {
            if (!reportedEnds) problems.push_back({lineNo, "a line end that is not CR LF"});
            reportedEnds = true;
            if (b == '\n') {
                lines.push_back(line);
                line.clear();
                ++lineNo;
            }
            continue;
        }
        // The character is reported but stays in the line, so lengths and columns measured later
        // still count it. Splitting goes on after a Ctrl-Z too.
        if (b < 32 || b == 127) {
            if (!reportedControl)
                problems.push_back({lineNo, b == 26
                                                ? "a Ctrl-Z, which ends the file for the program"
                                                : "control character " + num(b) + " in the text"});
            reportedControl = true;
        }
        // Code page 437 text hardly ever holds a box-drawing character followed
        // by an accented letter, but that is how UTF-8 umlauts (two bytes) look.
        std::size_t end = i;
        // decodeUtf8 moves `end` past the character it decodes, so a difference of 2 means a
        // two-byte sequence. It works on a copy of the index, because the bytes are still taken
        // one at a time as code page 437.
        if (b >= 0x80 && !reportedUtf8 && platform::decodeUtf8(bytes, end) && end - i == 2) {
            problems.push_back({lineNo, "UTF-8 bytes; the program reads code page 437"});
            reportedUtf8 = true;
        }
        line += static_cast<char>(b);
    }
    // Text after the last line end is a line of its own. The missing end is mentioned only if no
    // other wrong line end was, and a file that ends in CR LF gives no empty line here.
    if (!line.empty()) {
        lines.push_back(line);
        if (!reportedEnds) problems.push_back({lineNo, "the last line has no CR LF"});
    }
    return lines;
}

// The header number of a record: an underscore and `width` characters of
// leading blanks or zeros and digits. Lines shorter than the header are none.
std::optional<int> parseHeaderNumber(const std::string& line, std::size_t width) {
    // With width 6 the line "_   900" gives 900, while "_900" is too short and gives none. Text
    // beyond the width does not matter here; readRecords reports it.
    if (line.empty() || line[0] != '_' || line.size() < width + 1) return std::nullopt;
    std::string digits = line.substr(1, width);
    std::size_t first = digits.find_first_not_of(' ');
    // A field of blanks only has no number, and without this test the loop below would start at
    // npos and the result would be 0.
    if (first == std::string::npos) return std::nullopt;
    int value = 0;
    for (std::size_t i = first; i < digits.size(); ++i) {
        // Only leading blanks are allowed: a blank after the first digit fails here, so "_900   "
        // is no header.
        if (!std::isdigit(static_cast<unsigned char>(digits[i]))) return std::nullopt;
        value = value * 10 + (digits[i] - '0');
    }
    return value;
}

// An empty string counts as blank too.
bool blank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

std::string rtrim(std::string s) {
    // For a string of blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole string
    // is erased. Only the blank, code 32, is cut; a no-break space stays, and the prompt check in
    // messageProblems relies on that.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A record read the way the program reads it: the header line and the lines
// that follow it.
struct Record {
    int number;
    int headerLine; // 1-based
    // lines[k] stands on file line headerLine + 1 + k, which is how the checks below get their
    // line numbers. There can be fewer lines than the record should have, when the file ends or
    // the next header comes too early.
    LineList lines;
};

// Reads the records of a file whose headers are `width` characters wide and
// whose records hold `size(number)` lines. Lines between records must be
// comments: a line beginning with an underscore there is a header the program
// would skip, so it is reported.
template <class Size, class Known>
std::vector<Record> readRecords(const LineList& lines, std::size_t width, Size size, Known known,
                                const char* kind, std::vector<Problem>& problems) {
    // The index i is moved by the record loop as well: after a record it stands on the last line
    // taken, and the for loop steps to the line after it.
    std::vector<Record> records;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] != '_') continue;
        int lineNo = static_cast<int>(i + 1);
        auto number = parseHeaderNumber(line, width);
        if (!number) {
            problems.push_back({lineNo, std::string("a line beginning with an underscore that is "
                                                    "no ") +
                                            kind + " header; the program skips it"});
            continue;
        }
        if (line.size() > width + 1)
            problems.push_back({lineNo, "text after the header, which the program ignores"});
        // Only the header of an unknown number is passed over. The lines under it are then looked
        // at as lines between records, so one that begins with an underscore is judged as a
        // header.
        if (!known(*number)) {
            problems.push_back(
                {lineNo, std::string(kind) + " " + num(*number) + " is not used by the program"});
            continue;
        }
        Record r{*number, lineNo, {}};
        std::size_t n = size(*number);
        // The test on i + 1 comes before the step, so a file that ends early leaves a short record
        // and i on the last line.
        for (std::size_t k = 0; k < n && i + 1 < lines.size(); ++k)
            r.lines.push_back(lines[++i]);
        if (r.lines.size() < n)
            problems.push_back({lineNo, std::string(kind) + " " + num(*number) +
                                            ": the file ends inside the record"});
        // A line of the record that is itself a header means the record is short
        // and swallows the next one.
        for (std::size_t k = 0; k < r.lines.size(); ++k) {
            // Only a header with a known number counts as swallowed, because a text line may
            // happen to look like one.
            if (auto inner = parseHeaderNumber(r.lines[k], width); inner && known(*inner)) {
                problems.push_back({lineNo + 1 + static_cast<int>(k),
                                    std::string(kind) + " " + num(*number) + " has only " +
                                        num(static_cast<long>(k)) + " of its " +
                                        num(static_cast<long>(n)) +
                                        " lines: it swallows the next header"});
                // With the header at index 0, ten lines taken and the next header found at k = 4,
                // i goes from 10 back to 4, and the loop's own step brings it to index 5, where
                // that header stands. This must come before the resize, which changes
                // r.lines.size().
                i = i - (r.lines.size() - k); // go on with the swallowed header
                // The record keeps only the lines before the swallowed header, so that the later
                // checks do not blame it for the text of its neighbour.
                r.lines.resize(k);
                break;
            }
        }
        records.push_back(std::move(r));
    }
    // The program keeps the last record of a number; two are a slip.
    std::map<int, int> seen;
    for (const Record& r : records) {
        if (seen.count(r.number))
            problems.push_back({r.headerLine, std::string(kind) + " " + num(r.number) +
                                                  " is given twice (first on line " +
                                                  num(seen[r.number]) + ")"});
        seen[r.number] = r.headerLine;
    }
    return records;
}

// The result points into `records`, so it holds only as long as that vector lives unchanged; it is
// null when the number does not occur.
const Record* find(const std::vector<Record>& records, int number) {
    const Record* found = nullptr;
    for (const Record& r : records)
        if (r.number == number) found = &r; // the later one wins, as in the program
    return found;
}

// Keys that ChooseMenuItem can match: what UpCaseUmlaut gives for a key press.
bool selectableKey(unsigned char c) {
    // 142, 153 and 154 are Ä, Ö and Ü in code page 437. Lower-case letters are left out because a
    // key press is raised to upper case before it is compared.
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == 142 || c == 153 || c == 154;
}

// Turns a code page 437 character into text for a problem message. The listed letters are spelled
// out, since their raw byte would be wrong there; what has no entry is named by its code.
std::string shownLetter(unsigned char c) {
    if (c == 142) return "Ä";
    if (c == 153) return "Ö";
    if (c == 154) return "Ü";
    if (c == 248) return "°";
    if (c == 253) return "²";
    if (c >= 32 && c < 127) return std::string(1, static_cast<char>(c));
    return "character " + num(c);
}

// The no-break space: a character that is not a blank to the readers but draws
// nothing, so it keeps an entry a cell away from its prompt's colon and keeps
// a shown-only menu item from standing out as a key.
constexpr unsigned char kNoBreakSpace = 255;

// Characters the screen's font cannot draw show as gaps.
void checkGlyphs(const std::string& text, int lineNo, const std::string& name,
                 std::vector<Problem>& problems) {
    for (unsigned char c : text)
        if (c >= 32 && c != kNoBreakSpace && !platform::fontGlyph(c)) {
            problems.push_back({lineNo, name + ": the screen's font has no " + shownLetter(c) +
                                            " (code " + num(c) + "); it would show as a gap"});
            // One gap per line is enough to send the reader there, so the rest of the line is not
            // looked at.
            return;
        }
}

} // namespace

// Compares each menu the program needs with the record in the file and with what readMenus made of
// it: the record gives the line numbers and raw lengths, the menu the count and the items.
std::vector<Problem> menuProblems(const std::string& bytes) {
    std::vector<Problem> problems;
    LineList lines = splitDosLines(bytes, problems);
    std::set<int> known;
    for (const MenuNeed& need : menuNeeds())
        known.insert(need.number);
    // A menu record has a six-character header number and ten lines, whether or not all ten hold
    // items.
    auto records = readRecords(
        lines, 6, [](int) { return 10; }, [&](int n) { return known.count(n) > 0; }, "menu",
        problems);
    // What the program itself reads from the bytes.
    DosTextReader reader(bytes, kMenuFile);
    readMenus(reader);
    for (const MenuNeed& need : menuNeeds()) {
        const Record* r = find(records, need.number);
        const MenuRecord& menu = getMenu(need.number);
        std::string name = "menu " + num(need.number) + " (" + need.role + ")";
        if (!r || menu.count == 0) {
            problems.push_back({r ? r->headerLine : 0, name + " is missing"});
            continue;
        }
        int count = menu.count;
        // A need of 0 items marks a menu that selects nothing. It may have any number of items, so
        // the count found is taken as the count wanted.
        int wanted = need.items ? need.items : count;
        if (count != wanted)
            problems.push_back(
                {r->headerLine, name + " has " + num(count) + " items; it needs " + num(wanted)});
        std::map<unsigned char, int> keys;
        // Running to the larger of the two numbers looks at surplus items as well as at those that
        // are lacking: with 4 items where 6 are wanted, the places 5 and 6 are visited too.
        for (int k = 0; k < std::max(count, wanted); ++k) {
            const std::string& item = menu.items[k];
            int lineNo = r->headerLine + 1 + k;
            std::string itemName = name + ", item " + num(k + 1);
            if (item[0] == ' ') {
                problems.push_back({lineNo, itemName + " is blank"});
                continue;
            }
            // The length comes from the raw line of the file. The size test is needed because k
            // can run past the lines the record really has.
            if (k < static_cast<int>(r->lines.size()) && r->lines[k].size() > kMenuItemLength)
                problems.push_back(
                    {lineNo, itemName + " is longer than the 7 characters of the menu column"});
            checkGlyphs(item, lineNo, itemName, problems);
            unsigned char key = static_cast<unsigned char>(item[0]);
            // The menu draws an item's first character in the key colour.
            if (need.items == 0) {
                if (key != kNoBreakSpace)
                    problems.push_back({lineNo, itemName + " begins with " + shownLetter(key) +
                                                    ", which stands out like a key in a menu "
                                                    "that selects nothing: begin it with a "
                                                    "no-break space"});
                continue;
            }
            if (!selectableKey(key))
                problems.push_back({lineNo, itemName + " begins with " + shownLetter(key) +
                                                ", which no key selects: use an upper-case "
                                                "letter or a digit"});
            else if (keys.count(key))
                problems.push_back({lineNo, itemName + ": key " + shownLetter(key) +
                                                " is taken by item " + num(keys[key]) +
                                                " already"});
            // Item numbers are stored from 1. With "Start" and "Stop" as items 1 and 2, the second
            // is reported because S is already held by item 1.
            keys[key] = k + 1;
        }
    }
    return problems;
}

// Checks the text blocks shown in the window and then block 900, the head of the protocol, which
// has its own size and rules.
std::vector<Problem> textBlockProblems(const std::string& bytes) {
    std::vector<Problem> problems;
    LineList lines = splitDosLines(bytes, problems);
    std::set<int> known;
    for (const BlockNeed& need : blockNeeds())
        known.insert(need.number);
    // Block 900 is not one of the needs gone through below, so it is made known by hand; otherwise
    // readRecords would call it unused.
    known.insert(900);
    auto records = readRecords(
        lines, 6, [](int n) { return n == 900 ? 10 : 21; },
        [&](int n) { return known.count(n) > 0; }, "block", problems);
    DosTextReader reader(bytes, kTextFile);
    readTextBlocks(reader);
    for (const BlockNeed& need : blockNeeds()) {
        const Record* r = find(records, need.number);
        const TextBlock& block = getTextBlock(need.number);
        std::string name = "block " + num(need.number) + " (" + need.role + ")";
        if (!r || block.count == 0) {
            problems.push_back({r ? r->headerLine : 0, name + " is missing"});
            continue;
        }
        for (std::size_t k = 0; k < r->lines.size(); ++k) {
            int lineNo = r->headerLine + 1 + static_cast<int>(k);
            std::string lineName = name + ", line " + num(static_cast<long>(k + 1));
            if (r->lines[k].size() >= kTextLineLength)
                problems.push_back(
                    {lineNo, lineName + " is longer than the 32 columns of the window"});
            checkGlyphs(r->lines[k], lineNo, lineName, problems);
        }
        // The program writes over these cells, so text left in them would be partly overwritten on
        // the screen. Rows and columns count from 0.
        for (const CellRun& cells : need.drawn) {
            // A run in a row beyond the lines the block holds has no text to collide with.
            if (cells.row >= block.count) continue;
            const std::string& text = block.lines[cells.row];
            for (int c = cells.column; c < cells.column + cells.count; ++c) {
                // A line that ends before the column counts as blank there.
                if (c < static_cast<int>(text.size()) && text[c] != ' ') {
                    problems.push_back({r->headerLine + 1 + cells.row,
                                        name + ", row " + num(cells.row) + " column " + num(c) +
                                            ": the program draws the " + cells.what +
                                            " there; leave the cell blank"});
                    // One report per run of cells will do, even if several of its cells hold text.
                    break;
                }
            }
        }
    }
    const Record* header = find(records, 900);
    if (!header) {
        problems.push_back({0, "block 900 (the protocol header) is missing"});
        return problems;
    }
    for (std::size_t k = 0; k < header->lines.size(); ++k)
        if (header->lines[k].size() > kProtocolHeaderLength)
            problems.push_back({header->headerLine + 1 + static_cast<int>(k),
                                "protocol header line longer than the 80 characters written"});
    // One line with a heading over every field is enough; the other header lines may hold
    // anything.
    bool headed = false;
    for (const std::string& text : protocolHeaderLines) {
        // Heads stand in the fields with the separating columns blank, as the
        // numbers do; a rule of dashes is no heading.
        bool all = true;
        for (std::size_t k = 0; k < kProtocolColumns.size(); ++k) {
            const int first = protocolColumnStart(k);
            // `first` counts columns from 1, so the field is text[first - 1] to text[last - 1],
            // and text[last] is the separating column after it. With first 1 and a width of 8, the
            // field is text[0] to text[7] and the separator text[8].
            const int last = first + kProtocolFieldWidth - 1;
            if (last < static_cast<int>(text.size()) && text[last] != ' ') all = false;
            // substr throws when its start lies beyond the end of the string, hence the test. A
            // line too short for the field gives an empty string, for which none_of is true, so it
            // fails as a field without a heading.
            std::string over = static_cast<int>(text.size()) < first
                                   ? std::string()
                                   : text.substr(first - 1, kProtocolFieldWidth);
            // Codes from 128 up count as letters, so that a heading may consist of umlauts.
            if (std::none_of(over.begin(), over.end(),
                             [](unsigned char c) { return std::isalpha(c) || c >= 128; }))
                all = false;
        }
        headed = headed || all;
    }
    if (!headed)
        problems.push_back({header->headerLine,
                            "no protocol header line has a heading over each of the nine fields"});
    return problems;
}

// Checks the one- or two-line messages against the place where each is shown: its width, its
// number of lines, a file name to be put in, and room for an entry.
std::vector<Problem> messageProblems(const std::string& bytes) {
    std::vector<Problem> problems;
    LineList lines = splitDosLines(bytes, problems);
    // All numbers from 1 to kMessageCount are accepted, not only those with a need.
    auto records = readRecords(
        lines, 3, [](int) { return 2; }, [](int n) { return n >= 1 && n <= kMessageCount; },
        "message", problems);
    DosTextReader reader(bytes, kMessageFile);
    readMessages(reader);
    for (const MessageNeed& need : messageNeeds()) {
        const Record* r = find(records, need.number);
        const MessageRecord& m = getMessage(need.number);
        std::string name = "message " + num(need.number) + " (" + need.role + ")";
        if (!r) {
            if (!need.optional) problems.push_back({0, name + " is missing"});
            continue;
        }
        for (std::size_t k = 0; k < r->lines.size(); ++k)
            checkGlyphs(r->lines[k], r->headerLine + 1 + static_cast<int>(k),
                        name + ", line " + num(static_cast<long>(k + 1)), problems);
        for (std::size_t k = 0; k < r->lines.size(); ++k)
            if (static_cast<int>(rtrim(r->lines[k]).size()) > need.maxWidth)
                problems.push_back({r->headerLine + 1 + static_cast<int>(k),
                                    name + ", line " + num(static_cast<long>(k + 1)) +
                                        " is longer than the " + num(need.maxWidth) +
                                        " characters shown"});
        // A blank message ends its checks here; below, m.lines[m.lineCount - 1] would reach before
        // the first line.
        if (m.lineCount == 0) {
            problems.push_back({r->headerLine, name + " is blank"});
            continue;
        }
        if (need.oneLine && m.lineCount == 2)
            problems.push_back(
                {r->headerLine + 2, name + " is shown on one line only; its second line is lost"});
        if (need.fileName) {
            const std::string& line = m.lines[0];
            const std::size_t at = line.find("{}");
            // The second search starts behind the first pair of braces, so both a missing and a
            // repeated placeholder are reported.
            if (at == std::string::npos || line.find("{}", at + 2) != std::string::npos)
                problems.push_back({r->headerLine + 1,
                                    name + " must hold {} once, where the file's name goes"});
        }
        // The entry starts in the cell after the last non-blank character.
        int inputColumn = m.inputColumn;
        // When only the first line is shown, the entry must follow that line, whatever the second
        // one holds. The value is the number of characters up to and including the last one that
        // is not a blank.
        if (need.oneLine) inputColumn = static_cast<int>(rtrim(m.lines[0]).size());
        const std::string& last = m.lines[need.oneLine ? 0 : m.lineCount - 1];
        // For "Name:" with a no-break space after it, inputColumn is 6, so index 4 must hold the
        // colon and index 5 the no-break space. The test for less than 2 comes first because the
        // indexes would otherwise be negative.
        if (need.entryWidth > 0 && (inputColumn < 2 || last[inputColumn - 2] != ':' ||
                               static_cast<unsigned char>(last[inputColumn - 1]) != kNoBreakSpace))
            problems.push_back({r->headerLine + (need.oneLine ? 1 : m.lineCount),
                                name + " must end with a colon and a no-break space, so that "
                                       "the entry stands apart from the prompt"});
        // The prompt and its entry share one line: a prompt of 6 characters with an entry of 8
        // needs a line of at least 14.
        if (need.entryWidth > 0 && inputColumn + need.entryWidth > static_cast<int>(kMessageLineLength))
            problems.push_back(
                {r->headerLine + m.lineCount,
                 name + " leaves " +
                     num(std::max(0, static_cast<int>(kMessageLineLength) - inputColumn)) +
                     " characters after its text; the entry needs " + num(need.entryWidth)});
    }
    // yesLetter is looked at after readMessages has run. Umlauts and lower-case letters are
    // refused.
    if (!(yesLetter >= 'A' && yesLetter <= 'Z'))
        problems.push_back({0, "message 1 must begin with the yes letter, an upper-case letter"});
    return problems;
}

namespace {

// An empty string is refused, and isRealText and isIntText rely on that to turn away a missing
// part of a number.
bool isDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A real as the scenario reader takes it: sign, digits, fraction, exponent.
bool isRealText(std::string s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.erase(0, 1);
    std::size_t e = s.find_first_of("eE");
    // Without an exponent e is npos, and substr then takes the whole string; the same holds for
    // the dot two lines below.
    std::string mant = s.substr(0, e);
    std::size_t dot = mant.find('.');
    if (!isDigits(mant.substr(0, dot))) return false;
    if (dot != std::string::npos && !isDigits(mant.substr(dot + 1))) return false;
    if (e == std::string::npos) return true;
    std::string ex = s.substr(e + 1);
    if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) ex.erase(0, 1);
    return isDigits(ex);
}

bool isIntText(std::string s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.erase(0, 1);
    return isDigits(s);
}

} // namespace

// Walks the lines block by block, as an entry is known only by its place, then loads the same
// bytes as the program does and tests the values against each other. One line too many or too few
// shifts all that follow.
std::vector<Problem> scenarioProblems(const std::string& bytes) {
    std::vector<Problem> problems;
    LineList lines = splitDosLines(bytes, problems);
    // One entry per line, one separator line before each block after the first.
    std::size_t next = 0;
    for (const ScenarioBlock& block : kScenarioBlocks) {
        // The addresses are compared to find the first block, which works only because `block` is
        // a reference into kScenarioBlocks and not a copy.
        if (&block != &kScenarioBlocks[0]) {
            // A number or a blank here suggests that the lines have slipped: a value in this place
            // would be skipped, and the next block would begin one entry late.
            if (next < lines.size() && (isRealText(lines[next]) || blank(lines[next])))
                problems.push_back({static_cast<int>(next + 1),
                                    std::string("the line before the first ") + block.what +
                                        " separates the blocks and is skipped; it must hold a "
                                        "comment, not a number"});
            ++next;
        }
        // `next` moves with k even when an entry is faulty, so one bad number does not shift the
        // lines of the entries after it.
        for (int k = 1; k <= block.count; ++k, ++next) {
            int lineNo = static_cast<int>(next + 1);
            std::string what = std::string(block.what) + " " + num(k);
            if (next >= lines.size()) {
                problems.push_back({0, "the file ends before " + what});
                // What stands of the names is still read as the program reads it.
                if (block.entry == ScenarioEntry::Label) break;
                // With numbers lacking, loading the file and judging its values would only add
                // problems that follow from this one.
                return problems;
            }
            const std::string& text = lines[next];
            if (block.entry == ScenarioEntry::Label) {
                if (text.size() < static_cast<std::size_t>(kIndicatorNameLength))
                    problems.push_back({lineNo, what + " is shorter than " +
                                                    num(kIndicatorNameLength) +
                                                    " characters; pad it with blanks"});
                continue;
            }
            const bool real = block.entry == ScenarioEntry::Real;
            if (!(real ? isRealText(text) : isIntText(text))) {
                problems.push_back(
                    {lineNo, what + " is not a " +
                                 (real ? std::string("number") : std::string("whole number")) +
                                 " standing alone on its line"});
                continue;
            }
            // The form was checked above, so strtod takes the whole text. A number too large for a
            // double comes back as infinity, which the limits below catch as well.
            double v = std::strtod(text.c_str(), nullptr);
            if (!real && (v < -32768 || v > 32767))
                problems.push_back({lineNo, what + " does not fit a 16-bit integer"});
            if (real && std::fabs(v) > 1.7e38)
                problems.push_back({lineNo, what + " is too large for the program's reals"});
        }
    }
    if (next < lines.size())
        problems.push_back({static_cast<int>(next + 1), "lines after the indicator names"});
    // What the program itself reads, from the same bytes.
    VillageState state;
    // A stop raised by the loader becomes a problem in the list. The checks after it are skipped,
    // since the state may be only partly filled.
    try {
        loadScenario(state, bytes, kScenarioFileName);
    } catch (const runtime::ProgramStop& stop) {
        problems.push_back({0, std::string("the program stops reading it: ") + stop.what()});
        return problems;
    }

    const ValueBlock& v = state.values;
    auto value = [&](ValueOf m) { return (v.*m).toDouble(); };
    auto need = [&](bool ok, const std::string& text) {
        if (!ok) problems.push_back({0, text});
    };
    using VB = ValueBlock;
    need(value(&VB::landArea) > 0, "the land area (value 4) must be above 0");
    need(value(&VB::groundwaterPercent) >= 0 && value(&VB::groundwaterPercent) <= 100,
         "the groundwater (value 5) is a percentage, 0 to 100");
    // Together with the next rule this also keeps the vegetation within the land. Equal values are
    // allowed in both.
    need(value(&VB::vegetationArea) >= 0 &&
             value(&VB::vegetationArea) <= value(&VB::vegetationAreaMax),
         "the vegetation area (value 2) must lie between 0 and its ceiling (value 3)");
    need(value(&VB::vegetationAreaMax) <= value(&VB::landArea),
         "the vegetation ceiling (value 3) cannot exceed the land (value 4)");
    need(value(&VB::fieldWellCount) >= 0 && value(&VB::fieldWellCount) <= value(&VB::wellCount),
         "the wells of the fields (value 23) must be part of the wells (value 6)");
    need(value(&VB::grainStoreUnitsHeated) <= value(&VB::grainStoreUnits) &&
             value(&VB::meatStoreUnitsHeated) <= value(&VB::meatStoreUnits),
         "converted store units (values 31, 32) must be part of the store units (28, 29)");
    need(value(&VB::groundwaterLossRate) >= 0 && value(&VB::groundwaterLossRate) <= 1,
         "the groundwater loss (value 44) is a share, 0 to 1");
    need(value(&VB::youthEmigration) >= 0, "the youth emigration (value 52) cannot be negative");
    // The age classes, prices and indicators count from 1, so index 0 is not looked at.
    for (int k = 1; k <= kAgeClasses; ++k)
        need(state.ageClass[k] >= 0, "an age class cannot be negative");
    need(value(&VB::population) >= kFewestInhabitants,
         "with fewer than " + num(kFewestInhabitants) +
             " inhabitants the game ends in its first year");
    for (int j = 1; j <= kPrices; ++j)
        if (j != static_cast<int>(Price::Unused15))
            need(state.prices[j].toDouble() > 0, "price " + num(j) + " must be above 0");
    for (int k = 1; k <= kIndicators; ++k)
        need(state.indicatorIndex[k] >= 1 && state.indicatorIndex[k] <= ValueBlock::kCount,
             "indicator number " + num(k) + " must name a value from 1 to " +
                 num(ValueBlock::kCount));

    // The prices must show in full in their dialogue fields, also after forty
    // years of rises of 2 to 3 percent (about three times as much).
    for (const DialogueScreen& screen : kDialogueScreens)
        for (const ValueField& f : screen.fields) {
            // Only fields that show a price are of interest; for other sources get_if gives null.
            const auto* shown = std::get_if<PriceShown>(&f.source);
            if (!shown) continue;
            const int k = static_cast<int>(shown->price);
            // The divisor is applied as in the field itself. A price of 40 with divisor 1 and two
            // decimals is tested as 120.00, six characters, and is reported if the field has five,
            // although 40.00 would fit today.
            double later = 3 * state.prices[k].toDouble() / shown->divisor;
            std::string text = realText(Real(kesu::Extended(later)), f.width, f.decimals);
            if (static_cast<int>(text.size()) > f.width)
                problems.push_back({0, "price " + num(k) + " grows too large for its field of " +
                                           num(f.width) + " characters in the " + screen.name +
                                           " (three times it reads " + text + ")"});
        }
    return problems;
}

// Chooses the check by the name alone, without its folders and in upper case, so "data/kesu.mnu"
// is looked up as "KESU.MNU". The contents play no part in the choice.
std::vector<Problem> fileProblems(const std::string& name, const std::string& bytes) {
    // Without a slash or backslash find_last_of gives npos, and npos + 1 is 0, so the whole name
    // is taken.
    const std::string base = platform::asciiUpper(name.substr(name.find_last_of("/\\") + 1));
    if (base == kMenuFile) return menuProblems(bytes);
    if (base == kTextFile) return textBlockProblems(bytes);
    if (base == kMessageFile) return messageProblems(bytes);
    if (base == kScenarioFileName) return scenarioProblems(bytes);
    return {{0, "not a data file of kesu (KESU.MNU, KESU.TXT, KESU.SPR or KESU.DAT)"}};
}

} // namespace kesu::datacheck
