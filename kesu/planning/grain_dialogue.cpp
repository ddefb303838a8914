// Grain dialogue: grain shown and entered at 100 times the model's unit.
#include "kesu/planning/dialogues.h"

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {
namespace {

const Real kHundred = Real(100);

// Items 1 and 2: the entry v is kept as typed for this screen and divided by
// 100 for the model.
void EnterGrain(int message, Real& modelValue, Real& shownValue, int field) {
    std::optional<Real> v = AskReal(message, 5);
    if (!EntryPasses(v)) return;
    ClearMessageWindow();
    VillageState& s = Village();
    modelValue = *v / kHundred;
    shownValue = *v;
    SelectWindow('A');
    DrawField(s, FieldNo(kGrainFields, field));
}

} // namespace

void RunGrainDialogue() {
    VillageState& s = Village();
    bool redrawAll = true;
    for (;;) {
        if (redrawAll) {
            ShowMenu(kGrainScreen.menu);
            ShowTextBlock(kGrainScreen.textBlock);
            DrawAllFields(s, kGrainScreen);
            ClearMessageWindow();
        }
        switch (ChooseMenuItem(kGrainScreen.menu)) {
        case 1:
            EnterGrain(10, s.values.grainPurchase, s.grainPurchaseAfter, 8);
            redrawAll = false;
            break;
        case 2:
            EnterGrain(12, s.values.grainSalesPlanned, s.grainSalesAfter, 9);
            redrawAll = false;
            break;
        case 3:
            ShowHelpPage(kGrainScreen);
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
