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

std::string protocolLine(const VillageState& s) {
    const auto& v = s.values;
    std::string line = intText(s.year, 8);
    line += ' ' + intText(s.populationHistory[kStepHistoryYears], 8);
    for (Real r : {v.herdSize, s.rainfallHistory[kStepHistoryYears], v.vegetationArea, v.fieldArea,
                   v.wellCount, v.capital, s.harvestAfter})
        line += ' ' + realText(r, 8, 0);
    return line;
}

FileResult appendProtocolLine(const std::filesystem::path& file, const VillageState& s) {
    return appendToFile(file, protocolLine(s) + "\r\n");
}

} // namespace kesu
