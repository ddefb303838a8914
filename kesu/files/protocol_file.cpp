/*
 * Writes the protocol and reads it back. Year lines are built from kProtocolColumns, and the
 * reader expects as many fields as that table has columns. readProtocol skips the header and
 * checks each later line, and one bad line voids all years. protocolUpToYear works on the raw text
 * instead and looks at no more than the year field, so the lines it keeps are unchanged. Both take
 * the header's length from ProtocolHeader.
 */
#include "kesu/files/protocol_file.h"

#include "kesu/files/file_io.h"
#include "runtime/dostext.h"
#include "runtime/numtext.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace kesu {

std::filesystem::path protocolFileName(std::string_view playerName) {
    return std::string(playerName) + ".pkl";
}

FileResult writeNewProtocol(const std::filesystem::path& file, const ProtocolHeader& header) {
    std::string text;
    for (const std::string& line : header)
        text += line + "\r\n";
    return replaceFile(file, text);
}

std::string protocolFieldText(const VillageState& s, const ProtocolColumn& column) {
    const Real value = column.value(s);
    return column.whole ? intText(static_cast<long long>(value.toDouble()), kProtocolFieldWidth)
                        : realText(value, kProtocolFieldWidth, 0);
}

std::string protocolLine(const VillageState& s) {
    std::string line;
    // Nine fields of 8 characters and eight blanks make 80, or 82 bytes with CR LF, unless a
    // number is longer than its field.
    for (const ProtocolColumn& column : kProtocolColumns)
        line += (line.empty() ? "" : " ") + protocolFieldText(s, column);
    return line;
}

FileResult appendYearLine(const std::filesystem::path& file, const VillageState& s) {
    return appendToFile(file, protocolLine(s) + "\r\n");
}

namespace {

// A whole number as the number texts write it: an optional minus, then digits.
bool parseWholeNumber(const std::string& text, double& value) {
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    // Summed as a double, so a long row of digits can't overflow an integer.
    double v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    value = text[0] == '-' ? -v : v;
    return true;
}

bool readYearLine(const std::string& line, ProtocolYear& year) {
    std::size_t k = 0;
    std::size_t pos = 0;
    while (true) {
        pos = line.find_first_not_of(' ', pos);
        if (pos == std::string::npos) break;
        const std::size_t end = std::min(line.find(' ', pos), line.size());
        // A tenth field is refused before it could be written past the end of the arrays.
        if (k == kProtocolColumnCount) return false;
        year.texts[k] = line.substr(pos, end - pos);
        if (!parseWholeNumber(year.texts[k], year.values[k])) return false;
        ++k;
        pos = end;
    }
    if (k != kProtocolColumnCount) return false;
    // The year and the inhabitants are int16 in the game.
    for (ProtocolField f : {ProtocolField::year, ProtocolField::inhabitants})
        if (year.value(f) < -32768 || year.value(f) > 32767) return false;
    return true;
}

// The year of a year line: the number in its first field, when it is one.
std::optional<int> lineYear(std::string_view line) {
    std::string_view field = line.substr(0, 8);
    // from_chars doesn't skip blanks, so the start of the right-aligned number is found first.
    std::size_t start = field.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    int year = 0;
    auto [end, ec] = std::from_chars(field.data() + start, field.data() + field.size(), year);
    // The number must end at a blank or at the end of the field: 19x7 is no year, though
    // from_chars reads 19 from it.
    if (ec != std::errc() || (end != field.data() + field.size() && *end != ' '))
        return std::nullopt;
    return year;
}

} // namespace

ProtocolContents readProtocol(std::string bytes) {
    ProtocolContents contents;
    DosTextReader in(std::move(bytes));
    constexpr int kHeaderLines = std::tuple_size_v<ProtocolHeader>;
    int lineNumber = 0;
    for (; lineNumber < kHeaderLines && !in.eof(); ++lineNumber)
        in.skipLine();
    std::size_t emptyLines = 0;
    while (!in.eof()) {
        const std::string line = in.readLine();
        ++lineNumber;
        if (line.find_first_not_of(' ') == std::string::npos) {
            ++emptyLines;
            continue;
        }
        ProtocolYear year;
        if (emptyLines > 0 || !readYearLine(line, year)) {
            contents.fault = ProtocolFault::badLine;
            // Blank lines are allowed only at the end, so the first of them is the one at fault:
            // with 12 and 13 blank and text in 14, 14 - 2 gives 12.
            contents.faultLine = lineNumber - static_cast<int>(emptyLines);
            contents.years.clear();
            return contents;
        }
        // A year that comes again starts the chronicle anew from there. The
        // years kept rise strictly, so the place is found by halving.
        const auto again = std::lower_bound(
            contents.years.begin(), contents.years.end(), year.value(ProtocolField::year),
            [](const ProtocolYear& y, double v) { return y.value(ProtocolField::year) < v; });
        // After 1, 2, 3, 4 a second 3 removes 3 and 4 before it is added, which leaves 1, 2, 3 and
        // keeps the order the search relies on.
        if (again != contents.years.end()) {
            contents.replayedYears.push_back(
                static_cast<long long>(year.value(ProtocolField::year)));
            contents.years.erase(again, contents.years.end());
        }
        contents.years.push_back(std::move(year));
    }
    // A full header without years counts as noYear; a count below ten can only come from the
    // header loop ending early.
    if (contents.years.empty()) {
        contents.fault =
            lineNumber < kHeaderLines ? ProtocolFault::shortHeader : ProtocolFault::noYear;
        contents.faultLine = lineNumber;
    }
    return contents;
}

std::string protocolUpToYear(std::string_view text, int year) {
    std::string kept;
    kept.reserve(text.size());
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line =
            text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        // Header lines are never tested, so one that starts with a number stays.
        std::optional<int> lineYearValue =
            ++lineNumber > std::tuple_size_v<ProtocolHeader> ? lineYear(line) : std::nullopt;
        // A line without a readable year stays too.
        if (!lineYearValue || *lineYearValue <= year) kept += line;
    }
    return kept;
}

} // namespace kesu
