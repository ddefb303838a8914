#pragma once
// The four data files that a game folder of kesu holds.
#include "kesu/model/scenario.h"
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"

#include <array>

namespace kesu {

inline constexpr std::array<const char*, 4> kDataFiles{kMenuFile, kTextFile, kMessageFile,
                                                       kScenarioFileName};

} // namespace kesu
