/*
 * Finds the next numbered record header in a text, passing over other lines, and reads a record's
 * lines cut to a given length.
 */
#include "kesu/files/records.h"

namespace kesu {

std::optional<int> headerNumber(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    if (i == field.size()) return std::nullopt;
    int value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return std::nullopt;
        value = value * 10 + (field[i] - '0');
    }
    return value;
}

std::optional<int> nextRecordHeader(DosTextReader& in, std::size_t width) {
    while (!in.eof()) {
        const std::string line = in.readLine();
        if (line.size() < width || line[0] != '_') continue;
        // With width 6 the field is characters 2 to 6, so the number must end at character 6; a
        // blank there makes the line no header.
        if (auto number = headerNumber(std::string_view(line).substr(1, width - 1))) return number;
    }
    return std::nullopt;
}

std::string readRecordLine(DosTextReader& in, std::size_t length) {
    std::string line = in.readLine();
    if (line.size() > length) line.resize(length);
    return line;
}

} // namespace kesu
