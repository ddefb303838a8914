#pragma once
// The four data files that a game folder of kesu holds.
#include "kesu/files/menu_file.h"
#include "kesu/files/message_file.h"
#include "kesu/files/textblock_file.h"
#include "kesu/model/scenario.h"

#include <array>

namespace kesu {

inline constexpr std::array<const char*, 4> kDataFiles{kMenuFile, kTextFile, kMessageFile,
                                                       kScenarioFileName};

} // namespace kesu
