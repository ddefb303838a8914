/*
 * Fills the status screen: the text block with the labels goes down first, then the year, two
 * columns of values and the shortage warning are written over it. Two tables work as a pair by row
 * index, kStatusFields for the place and width of a value and kStatusTexts for its text.
 * Everything is read from currentVillage(), and nothing in the state is changed.
 */
#include "kesu/game/status_fields.h"
#include "kesu/game/year_menu.h"

#include "kesu/game/clock_time.h"
#include "kesu/model/warnings.h"
#include "kesu/screen/editor.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "runtime/numtext.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace kesu {

namespace {

// How each of the fourteen rows writes its two values, in the order of
// kStatusFields, which gives the width; each text is cut to it, as the old
// fixed-length text variables did.
using S = VillageState;
using StatusRowText = std::string (*)(const S&, int width);
struct StatusTexts {
    StatusRowText previous;
    StatusRowText current;
};
// Slot 15 of a history is the current year and slot 14 the one before; values without a history
// have a partner field ending in Before.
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
// Compares lengths only; a new row has to go to the same position in both tables, or a value lands
// beside another row's label.
static_assert(kStatusTexts.size() == kStatusFields.size());

// Cells are 8 pixels wide and high: column 19, row 4 becomes x 152, y 32, while the width stays in
// characters.
void ShowField(int column, int row, int width, const std::string& text) {
    FieldOut(8 * column, 8 * row, width, cutText(text, width));
}

} // namespace

void ShowStatus() {
    const VillageState& state = currentVillage();
    ShowTextBlock(kStatusBlock);
    FieldOut(8 * kStatusYearColumn, 0, kStatusYearWidth, state.yearText);
    // In year 1 there is no year before, so the left column keeps the blanks of the text block.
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
    std::string_view warning = state.shortageWarning;
    std::string first(warning.substr(0, kShortageWarningFirstRowWidth));
    // Starting at first.size() stays within the text for any length: 40 characters split into 32
    // and 8, while 20 give 20 and an empty rest.
    std::string rest(warning.substr(first.size()));
    // The model's texts are German; a message file in another language gives its own.
    static_assert(kFirstWarningMessage + std::size(kWarnings) - 1 == kLastWarningMessage,
                  "the message file has one translation of each warning");
    // The position in kWarnings picks the message, so the third warning uses kFirstWarningMessage
    // + 2; a text not found there is shown as it is.
    const auto* known = std::find(std::begin(kWarnings), std::end(kWarnings), warning);
    if (known != std::end(kWarnings)) {
        const MessageRecord& m =
            getMessage(kFirstWarningMessage + static_cast<int>(known - std::begin(kWarnings)));
        // A record without lines leaves the German text in place. A translation uses its first
        // line only, and rest is emptied so that no German tail follows it on the second row.
        if (m.lineCount > 0) {
            first = m.lines[0];
            rest.clear();
        }
    }
    FieldOut(0, 8 * kShortageWarningRow, kShortageWarningFirstRowWidth, first);
    FieldOut(0, 8 * (kShortageWarningRow + 1), kShortageWarningSecondRowWidth, rest);
}

} // namespace kesu
