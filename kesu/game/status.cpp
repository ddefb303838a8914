#include "kesu/game/status_fields.h"
#include "kesu/game/year_menu.h"

#include "kesu/game/village.h"
#include "kesu/model/warnings.h"
#include "kesu/screen/editor.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "runtime/numtext.h"

#include <iterator>
#include <string>
#include <string_view>

namespace kesu {

namespace {

// How each of the fourteen rows writes its two values, in the order of
// kStatusFields, which gives the width; each text is cut to it, as the old
// fixed-length text variables did.
using S = VillageState;
using RowText = std::string (*)(const S&, int width);
struct StatusTexts {
    RowText previous;
    RowText current;
};
constexpr std::array<StatusTexts, 14> kStatusTexts{{
    {[](const S& s, int w) { return intText(s.populationHistory[14], w); },
     [](const S& s, int w) { return intText(s.populationHistory[15], w); }},
    {[](const S& s, int w) { return intText(s.birthsBefore, w); },
     [](const S& s, int w) { return intText(s.births, w); }},
    {[](const S& s, int w) { return intText(s.deathsBefore, w); },
     [](const S& s, int w) { return intText(s.deaths + s.starved, w); }},
    {[](const S& s, int w) { return intText(s.herdHistory[14], w); },
     [](const S& s, int w) { return realText(s.values.herdSize, w, 0); }},
    {[](const S& s, int w) { return realText(s.rainfallHistory[14], w, 1); },
     [](const S& s, int w) { return realText(s.rainfallHistory[15], w, 1); }},
    {[](const S& s, int w) { return truncText(s.harvestBefore, w); },
     [](const S& s, int w) { return truncText(s.harvestAfter, w); }},
    {[](const S& s, int w) { return realText(s.yieldPerAreaBefore, w, 2); },
     [](const S& s, int w) { return realText(s.yieldPerArea, w, 2); }},
    {[](const S& s, int w) { return truncText(s.capitalBefore, w); },
     [](const S& s, int w) { return truncText(s.values.capital, w); }},
    {[](const S& s, int w) { return truncText(s.wellCountBefore, w); },
     [](const S& s, int w) { return truncText(s.values.wellCount, w); }},
    {[](const S& s, int w) { return realText(s.vegetationChangeBefore, w, 2); },
     [](const S& s, int w) { return realText(s.vegetationChange, w, 2); }},
    {[](const S& s, int w) { return realText(s.tractorsBefore, w, 0); },
     [](const S& s, int w) { return realText(s.values.tractors, w, 0); }},
    {[](const S& s, int w) { return realText(s.meatStoreUnitsBefore, w, 0); },
     [](const S& s, int w) { return realText(s.values.meatStoreUnits, w, 0); }},
    {[](const S& s, int w) { return realText(s.grainStoreUnitsBefore, w, 0); },
     [](const S& s, int w) { return realText(s.values.grainStoreUnits, w, 0); }},
    {[](const S& s, int w) { return realText(s.motorPumpsBefore, w, 0); },
     [](const S& s, int w) { return realText(s.values.motorPumps, w, 0); }},
}};
static_assert(kStatusTexts.size() == kStatusFields.size());

void ShowField(int column, int row, int width, const std::string& text) {
    FieldOut(8 * column, 8 * row, width, cutText(text, width));
}

// The model records a warning in its own words; the player reads it in the
// words of the message file, when the file has them (older files may not).
std::string ShownWarning(std::string_view warning) {
    for (std::size_t i = 0; i < std::size(kWarnings); ++i) {
        if (warning != kWarnings[i]) continue;
        const MessageRecord& m = GetMessage(kShortageWarningFirstMessage + static_cast<int>(i));
        if (m.lines[0][0] == '\0') break;
        return m.lines[0].substr(0, kShortageWarningFirstRowWidth) +
               std::string(kShortageWarningSecondRowWidth, ' ');
    }
    return std::string(warning);
}

} // namespace

void ShowStatus() {
    const VillageState& state = Village();
    ShowTextBlock(31);
    FieldOut(8 * kStatusYearColumn, 0, kStatusYearWidth, state.yearText);
    if (state.year > 1) {
        for (std::size_t i = 0; i < kStatusFields.size(); ++i) {
            const StatusField& f = kStatusFields[i];
            ShowField(f.previousColumn, f.row, f.width, kStatusTexts[i].previous(state, f.width));
        }
    }
    for (std::size_t i = 0; i < kStatusFields.size(); ++i) {
        const StatusField& f = kStatusFields[i];
        ShowField(f.currentColumn, f.row, f.width, kStatusTexts[i].current(state, f.width));
    }
    // The model records only the year's last shortage; this is where the player sees it.
    const std::string shown = ShownWarning(state.shortageWarning);
    std::string_view warning = shown;
    std::string_view first = warning.substr(0, kShortageWarningFirstRowWidth);
    std::string_view rest = warning.substr(first.size());
    FieldOut(0, 8 * kShortageWarningRow, kShortageWarningFirstRowWidth, std::string(first));
    FieldOut(0, 8 * (kShortageWarningRow + 1), kShortageWarningSecondRowWidth, std::string(rest));
}

} // namespace kesu
