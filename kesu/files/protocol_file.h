#pragma once
// The protocol: 10 header lines, then one line of key figures per year.
#include "kesu/files/file_error.h"
#include "kesu/files/protocol_columns.h"
#include "kesu/model/village_state.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kesu {

using ProtocolHeader = std::array<std::string, 10>;

// playerName followed by ".pkl".
std::filesystem::path protocolFileName(std::string_view playerName);

// Creates the file anew (an existing one is replaced only once the new one is
// complete) with the header lines, each as given, each ended by CR LF.
FileResult createProtocolFile(const std::filesystem::path& file, const ProtocolHeader& header);

// The number texts of the year line, each in its field of 8 (longer ones in full).
std::array<std::string, kProtocolColumnCount> protocolFields(const VillageState& s);

// The year line without its line end: the fields of kProtocolColumns, one
// blank between them.
std::string protocolLine(const VillageState& s);

// Appends the year line and CR LF to an existing protocol (error 2 if there is none).
FileResult appendProtocolLine(const std::filesystem::path& file, const VillageState& s);

// One year line read back: each field's text as written (without the blanks)
// and its value.
struct ProtocolYear {
    std::array<std::string, kProtocolColumnCount> texts;
    std::array<double, kProtocolColumnCount> values{};

    double value(ProtocolField f) const { return values[index(f)]; }
    const std::string& text(ProtocolField f) const { return texts[index(f)]; }
};

enum class ProtocolFault { none, shortHeader, noYear, badLine };

struct ProtocolContents {
    std::vector<ProtocolYear> years; // empty unless fault is none
    ProtocolFault fault = ProtocolFault::none;
    int faultLine = 0; // the line of badLine; the lines read for shortHeader
    // Years that came again (a game resumed from an older save): the later
    // lines replaced the earlier ones from that year on.
    std::vector<long long> replayedYears;
};

// Reads a protocol as the game writes it: 10 header lines, then year lines of
// nine whole numbers separated by blanks. Empty lines at the end are passed over.
ProtocolContents readProtocol(std::string bytes);

// Years up to 32767 at 82 bytes a line, and the header.
inline constexpr std::size_t kProtocolSizeLimit = 4 * 1024 * 1024;

// The protocol text without its year lines for years after `year`: the lines
// of a game played on past its last save and never saved again (a power cut, a
// killed program). The header and every other line stay byte for byte.
std::string protocolUpToYear(std::string_view text, int year);

} // namespace kesu
