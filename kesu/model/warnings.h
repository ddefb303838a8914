#pragma once
// The shortage warnings of the year, 40 characters each. A later warning of
// the same year replaces an earlier one.
#include "kesu/model/village_state.h"

#include <string_view>

namespace kesu {

// The texts are code page 437 (\x8E is Ä) and each fits in 32 characters, one
// row of the status screen, so that no word is split across its two rows.
inline constexpr std::string_view kWarningDiesel = "!! ZU WENIG DIESEL F\x9aR GER\x8eTE !!        ";
inline constexpr std::string_view kWarningHeating = "!! ZU WENIG HEIZMATERIAL !!             ";
inline constexpr std::string_view kWarningFieldWater = "!! \x8e" "CKER: ZU WENIG WASSER !!            ";
inline constexpr std::string_view kWarningPastureWater = "!! WEIDE: ZU WENIG WASSER !!            ";
inline constexpr std::string_view kWarningMeat = "!! ZU WENIG FLEISCH !!                  ";
inline constexpr std::string_view kWarningStarved = "!! ES SIND LEUTE VERHUNGERT !!          ";
inline constexpr std::string_view kWarningBankrupt = "!! DAS DORF HAT SCHULDEN !!             ";
inline constexpr std::string_view kWarnings[] = {kWarningDiesel, kWarningHeating,
                                                 kWarningFieldWater, kWarningPastureWater,
                                                 kWarningMeat, kWarningStarved, kWarningBankrupt};
static_assert([] {
    for (std::string_view w : kWarnings)
        if (w.size() != 40) return false;
    return true;
}());

inline void raiseWarning(VillageState& s, std::string_view text) {
    s.shortageWarning.assign(text);
}

} // namespace kesu
