#pragma once
// The protocol: 10 header lines, then one line of key figures per year.
#include "kesu/files/file_error.h"
#include "kesu/model/village_state.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace kesu {

using ProtocolHeader = std::array<std::string, 10>;

// playerName followed by ".pkl".
std::filesystem::path protocolFileName(std::string_view playerName);

// Creates the file anew (an existing one is replaced only once the new one is
// complete) with the header lines, each as given, each ended by CR LF.
FileResult createProtocolFile(const std::filesystem::path& file, const ProtocolHeader& header);

// The year line without its line end: year, inhabitants, herd, rainfall,
// vegetation, fields, wells, capital and harvest in fields of 8, one blank
// between them; a longer number is written in full.
std::string protocolLine(const VillageState& s);

// Appends the year line and CR LF to an existing protocol (error 2 if there is none).
FileResult appendProtocolLine(const std::filesystem::path& file, const VillageState& s);

// Years up to 32767 at 82 bytes a line, and the header.
inline constexpr std::size_t kProtocolSizeLimit = 4 * 1024 * 1024;

// The protocol text without its year lines for years after `year`: the lines
// of a game played on past its last save and never saved again (a power cut, a
// killed program). The header and every other line stay byte for byte.
std::string protocolUpToYear(std::string_view text, int year);

} // namespace kesu
