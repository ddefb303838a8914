// Well dialogue: one planned change, positive to build, negative to close.
#include "kesu/planning/dialogues.h"

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {
namespace {

// A plan replaces the earlier one of the same year.
void StoreWellChange(VillageState& s, Real change) {
    // The plan is stored first because ShowWellChange reads it back from the village state. That
    // function selects no window itself, so window A must be current before the call.
    s.wellChange = change;
    ClearMessageWindow();
    SelectWindow('A');
    ShowWellChange();
}

} // namespace

// The sign picks the wording and is not drawn: a change of -3 shows message 21 with the value 3, a
// change of +3 shows message 19 with the same value.
void ShowWellChange() {
    const VillageState& s = Village();
    const ValueField& value = FieldNo(kWellFields, kWellChangeField);
    // Without a plan, both label rows and the value are cleared, so an entry of 0 also removes an
    // earlier plan from the screen.
    if (s.wellChange == Real(0)) {
        for (const LabelCells& row : kWellChangeLabels)
            ClearField(row.x, row.y, row.width);
        ClearField(value.x, value.y, value.width);
        return;
    }
    const bool build = s.wellChange > Real(0);
    const int message = build ? 19 : 21;
    for (int line = 1; line <= 2; ++line) {
        const LabelCells& row = kWellChangeLabels[static_cast<std::size_t>(line - 1)];
        ClearField(row.x, row.y, row.width);
        planning::DrawMessageCharacters(message, line, row.x, row.y, row.width);
    }
    DrawValueField(value, build ? s.wellChange : -s.wellChange);
}

void RunWellDialogue() {
    VillageState& s = Village();
    SelectWindow('M');
    ShowMenu(kWellScreen.menu);
    // True for the first pass and after the help page; entries leave it false because
    // StoreWellChange redraws the only part they alter.
    bool redrawAll = true;
    for (;;) {
        if (redrawAll) {
            ClearMessageWindow();
            SelectWindow('A');
            ShowTextBlock(kWellScreen.textBlock);
            ShowWellChange();
            DrawAllFields(s, kWellScreen);
        }
        switch (ChooseMenuItem(kWellScreen.menu)) {
        case 1: {
            std::optional<std::int16_t> n = AskInteger(22, 5);
            if (EntryPasses(n, [&](std::int16_t n) {
                    return CostWithin(n, s.prices[Price::Well], s.values.capital);
                }))
                StoreWellChange(s, Real(*n));
            redrawAll = false;
            break;
        }
        case 2: {
            std::optional<std::int16_t> n = AskInteger(25, 5);
            // Closing costs half the building price per well, and no more wells can be closed than
            // exist. With price 100 and capital 150, 3 passes if there are at least 3 wells, and
            // is stored as -3.
            if (EntryPasses(n, [&](std::int16_t n) {
                    return HalfCostWithin(n, s.prices[Price::Well], s.values.capital) &&
                           Real(n) <= s.values.wellCount;
                }))
                StoreWellChange(s, -Real(*n));
            redrawAll = false;
            break;
        }
        case 3:
            ShowHelpPage(kWellScreen);
            redrawAll = true;
            break;
        case 4:
            return;
        default:
            break;
        }
    }
}

} // namespace kesu
