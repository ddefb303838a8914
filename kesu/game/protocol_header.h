#pragma once
// The 10 protocol header lines of the text-block file, kept apart from the
// protocol writer because both headers name the count of header lines.
#include <array>
#include <string>

namespace kesu {

const std::array<std::string, 10>& ProtocolHeaderLines();

} // namespace kesu
