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

struct StatusTexts {
    std::string previous;
    std::string current;
};

// The texts of the fourteen rows, in the order of kStatusFields; each is cut
// to its field's width, as the old fixed-length text variables did.
std::array<StatusTexts, 14> StatusRowTexts(const VillageState& s) {
    return {{
        {intText(s.populationHistory[14], 5), intText(s.populationHistory[15], 5)},
        {intText(s.birthsBefore, 5), intText(s.births, 5)},
        {intText(s.deathsBefore, 5), intText(s.deaths + s.starved, 5)},
        {intText(s.herdHistory[14], 5), realText(s.values.herdSize, 5, 0)},
        {realText(s.rainfallHistory[14], 5, 1), realText(s.rainfallHistory[15], 5, 1)},
        {truncText(s.harvestBefore, 5), truncText(s.harvestAfter, 5)},
        {realText(s.yieldPerAreaBefore, 5, 2), realText(s.yieldPerArea, 5, 2)},
        {truncText(s.capitalBefore, 8), truncText(s.values.capital, 8)},
        {truncText(s.wellCountBefore, 5), truncText(s.values.wellCount, 5)},
        {realText(s.vegetationChangeBefore, 5, 2), realText(s.vegetationChange, 5, 2)},
        {realText(s.tractorsBefore, 5, 0), realText(s.values.tractors, 5, 0)},
        {realText(s.meatStoreUnitsBefore, 5, 0), realText(s.values.meatStoreUnits, 5, 0)},
        {realText(s.grainStoreUnitsBefore, 5, 0), realText(s.values.grainStoreUnits, 5, 0)},
        {realText(s.motorPumpsBefore, 5, 0), realText(s.values.motorPumps, 5, 0)},
    }};
}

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
    auto texts = StatusRowTexts(state);
    if (state.year > 1) {
        for (std::size_t i = 0; i < kStatusFields.size(); ++i) {
            const StatusField& f = kStatusFields[i];
            ShowField(f.previousColumn, f.row, f.width, texts[i].previous);
        }
    }
    for (std::size_t i = 0; i < kStatusFields.size(); ++i) {
        const StatusField& f = kStatusFields[i];
        ShowField(f.currentColumn, f.row, f.width, texts[i].current);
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
