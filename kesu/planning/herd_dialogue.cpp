// Herd dialogue: animals bought and sold, slaughter rate, predator control.
#include "kesu/planning/dialogues.h"

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {
namespace {

// Items 3 and 4 take any real number.
void EnterRate(int message, Real& target, int field) {
    // The callers pass a member of the village as target, written before DrawField reads it back
    // for the screen. A text that is no number leaves the old rate in place, without a sound.
    std::optional<Real> v = AskReal(message, 5);
    if (!EntryPasses(v)) return;
    target = *v;
    SelectWindow('A');
    DrawField(Village(), FieldNo(kHerdFields, field));
}

} // namespace

void RunHerdDialogue() {
    VillageState& s = Village();
    // The menu is drawn once, outside the loop: entries and the help page leave window M as it is,
    // so the full redraw below leaves the menu out.
    SelectWindow('M');
    ShowMenu(kHerdScreen.menu);
    bool redrawAll = true;
    for (;;) {
        if (redrawAll) {
            ClearMessageWindow();
            SelectWindow('A');
            ShowTextBlock(kHerdScreen.textBlock);
            DrawAllFields(s, kHerdScreen);
        }
        switch (ChooseMenuItem(kHerdScreen.menu)) {
        case 1: {
            std::optional<std::int16_t> n = AskInteger(14, 5);
            if (EntryPasses(n, [&](std::int16_t n) {
                    // The whole cost is compared, equality included: at 250 each and a capital of
                    // 1000, 4 animals pass and 5 do not.
                    return CostWithin(n, s.prices[Price::AnimalBought], s.values.capital);
                })) {
                ClearMessageWindow();
                s.animalPurchase = Real(*n);
                SelectWindow('A');
                // A purchase refreshes two fields, the herd count as well as the number bought.
                DrawField(s, FieldNo(kHerdFields, 5));
                DrawField(s, FieldNo(kHerdFields, 7));
            }
            redrawAll = false;
            break;
        }
        case 2: {
            std::optional<std::int16_t> n = AskInteger(16, 5);
            // The limit is the herd as it stands now; animals bought in item 1 do not raise it.
            if (EntryPasses(n, [&](std::int16_t n) { return Real(n) <= s.values.herdSize; })) {
                s.values.animalSalesPlanned = Real(*n);
                SelectWindow('A');
                DrawField(s, FieldNo(kHerdFields, 9));
            }
            redrawAll = false;
            break;
        }
        case 3:
            EnterRate(18, s.values.slaughterRate, 13);
            redrawAll = false;
            break;
        case 4:
            EnterRate(20, s.values.predatorControlPercent, 11);
            redrawAll = false;
            break;
        case 5:
            ShowHelpPage(kHerdScreen);
            redrawAll = true;
            break;
        case 6:
            return;
        default:
            break;
        }
    }
}

} // namespace kesu
