#include "kesu/files/protocol_file.h"

#include "kesu/files/file_io.h"
#include "runtime/numtext.h"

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

} // namespace kesu
