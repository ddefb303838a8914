#include "kesu/files/protocol_file.h"

#include "kesu/files/file_io.h"
#include "runtime/numtext.h"

#include <charconv>
#include <optional>

namespace kesu {

std::filesystem::path protocolFileName(std::string_view playerName) {
    return std::string(playerName) + ".pkl";
}

FileResult createProtocolFile(const std::filesystem::path& file, const ProtocolHeader& header) {
    std::string text;
    for (const std::string& line : header)
        text += line + "\r\n";
    return replaceFile(file, text);
}

std::string protocolField(const VillageState& s, const ProtocolColumn& column) {
    const Real value = column.value(s);
    return column.whole ? intText(static_cast<long long>(value.ext()), kProtocolFieldWidth)
                        : realText(value, kProtocolFieldWidth, 0);
}

std::string protocolLine(const VillageState& s) {
    std::string line;
    for (const ProtocolColumn& column : kProtocolColumns)
        line += (line.empty() ? "" : " ") + protocolField(s, column);
    return line;
}

FileResult appendProtocolLine(const std::filesystem::path& file, const VillageState& s) {
    return appendToFile(file, protocolLine(s) + "\r\n");
}

namespace {

// The year of a year line: the number in its first field, when it is one.
std::optional<int> lineYear(std::string_view line) {
    std::string_view field = line.substr(0, 8);
    std::size_t start = field.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    int year = 0;
    auto [end, ec] = std::from_chars(field.data() + start, field.data() + field.size(), year);
    if (ec != std::errc() || (end != field.data() + field.size() && *end != ' '))
        return std::nullopt;
    return year;
}

} // namespace

std::string protocolUpToYear(std::string_view text, int year) {
    std::string kept;
    kept.reserve(text.size());
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        std::optional<int> lineYearValue =
            ++lineNumber > std::tuple_size_v<ProtocolHeader> ? lineYear(line) : std::nullopt;
        if (!lineYearValue || *lineYearValue <= year) kept += line;
    }
    return kept;
}

} // namespace kesu
