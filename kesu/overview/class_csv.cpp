#include "kesu/overview/class_csv.h"

#include "platform/cp437.h"

#include <string_view>

namespace kesu {

namespace {

// An optional minus and digits: a figure, which no spreadsheet runs.
bool wholeNumber(const std::string& text) {
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > digits &&
           text.find_first_not_of("0123456789", digits) == std::string::npos;
}

} // namespace

std::string csvField(const std::string& text) {
    // A spreadsheet runs a cell that begins like a formula (a game named
    // "=HYPERLINK(...)"); the apostrophe makes it text and is not shown.
    const bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos &&
        !wholeNumber(text);
    const std::string cell = formula ? "'" + text : text;
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string classCsv(const std::vector<ProtocolGame>& games) {
    std::string csv = "Spiel";
    for (const ProtocolColumn& c : kProtocolColumns)
        csv += "," + std::string(c.heading);
    csv += "\r\n";
    for (const ProtocolGame& game : games)
        for (const ProtocolYear& year : game.years) {
            csv += csvField(game.name);
            for (const std::string& text : year.texts)
                csv += "," + csvField(text);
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
