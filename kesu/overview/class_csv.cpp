#include "kesu/overview/class_csv.h"

#include "platform/cp437.h"

#include <algorithm>
#include <string_view>

namespace kesu {

namespace {

// An optional minus, digits and perhaps a decimal mark and more digits: a
// figure, which no spreadsheet runs.
bool figure(const std::string& text) {
    const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t mark = text.find_first_of(".,", first);
    const std::size_t end = mark == std::string::npos ? text.size() : mark;
    const auto digits = [&](std::size_t from, std::size_t to) {
        return to > from && text.find_first_not_of("0123456789", from) >= to;
    };
    return digits(first, end) && (mark == std::string::npos || digits(mark + 1, text.size()));
}

} // namespace

std::string csvField(const std::string& text, char separator) {
    // A spreadsheet runs a cell that begins like a formula (a game named
    // "=HYPERLINK(...)"); the apostrophe makes it text and is not shown.
    const bool formula = !text.empty() &&
                         std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos &&
                         !figure(text);
    const std::string cell = formula ? "'" + text : text;
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    if (cell.find_first_of(special) == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string classCsv(const std::vector<ProtocolGame>& games, ReportLanguage language,
                     CsvFormat format) {
    const bool english = language == ReportLanguage::english;
    const bool excel = format == CsvFormat::excel;
    const char separator = excel ? ';' : ',';
    std::string csv = excel ? "\xef\xbb\xbf" : "";
    csv += english ? "Game" : "Spiel";
    for (const ProtocolColumn& c : kProtocolColumns)
        csv += separator + std::string(english ? c.headingEnglish : c.heading);
    csv += "\r\n";
    for (const ProtocolGame& game : games)
        for (const ProtocolYear& year : game.years) {
            csv += csvField(game.name, separator);
            for (std::string text : year.texts) {
                if (excel) std::replace(text.begin(), text.end(), '.', ',');
                csv += separator + csvField(text, separator);
            }
            csv += "\r\n";
        }
    return csv;
}

std::string utf8Name(const std::string& bytes) {
    std::string name;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto c = platform::decodeUtf8(bytes, pos);
        // A control character would act on a terminal or a spreadsheet: its glyph stands in.
        if (!c || *c < 32 || *c == 127)
            platform::appendUtf8(name, platform::cp437ToUnicode(
                                           static_cast<std::uint8_t>(bytes[c ? pos - 1 : pos++])));
        else
            platform::appendUtf8(name, *c);
    }
    return name;
}

} // namespace kesu
