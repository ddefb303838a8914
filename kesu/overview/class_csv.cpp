#include "kesu/overview/class_csv.h"

#include "platform/cp437.h"

#include <algorithm>

namespace kesu {

std::string csvField(const std::string& text, char separator) {
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(special) == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text)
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
                csv += separator + text;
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
