#pragma once
// The shortage warnings of the year, 40 characters each. A later warning of
// the same year replaces an earlier one.
#include "kesu/model/village_state.h"

#include <string_view>

namespace kesu {

inline constexpr std::string_view kWarningDiesel = "!! NICHT GENUEGEND DIESEL FUER GERAETE! ";
inline constexpr std::string_view kWarningHeating = "!! NICHT GENUEGEND HEIZMATERIAL!        ";
inline constexpr std::string_view kWarningFieldWater = "!! NICHT GENUEGEND WASSER FUER AECKER!  ";
inline constexpr std::string_view kWarningPastureWater = "!! WEIDE KRIEGT ZU WENIG WASSER!        ";
inline constexpr std::string_view kWarningMeat = "!! NICHT GENUEGEND FLEISCH!             ";
inline constexpr std::string_view kWarningStarved = "!! ES SIND LEUTE VERHUNGERT !!          ";
inline constexpr std::string_view kWarningBankrupt = "!! BANKROTT! KAPITAL UNTER NULL!        ";

inline void raiseWarning(VillageState& s, std::string_view text) {
    s.shortageWarning.assign(text);
}

} // namespace kesu
