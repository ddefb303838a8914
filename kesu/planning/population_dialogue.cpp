// Family planning and health care dialogue.
#include "kesu/planning/dialogues.h"

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {
namespace {

// Both items take any real number, without a test against the capital.
void EnterProgramme(int message, Real& target, int field) {
    std::optional<Real> v = AskReal(message, 5);
    // An empty or unreadable entry ends here, so the old value and its field stay.
    if (!EntryPasses(v)) return;
    ClearMessageWindow();
    // Written before DrawField, which takes its value from the village that target belongs to.
    target = *v;
    SelectWindow('A');
    DrawField(Village(), FieldNo(kPopulationFields, field));
}

} // namespace

void RunPopulationDialogue() {
    VillageState& s = Village();
    SelectWindow('M');
    // Drawn once before the loop, because neither an entry nor the help page disturbs window M;
    // the full redraw below does not include it.
    ShowMenu(kPopulationScreen.menu);
    bool redrawAll = true;
    for (;;) {
        if (redrawAll) {
            ClearMessageWindow();
            SelectWindow('A');
            ShowTextBlock(kPopulationScreen.textBlock);
            DrawAllFields(s, kPopulationScreen);
        }
        switch (ChooseMenuItem(kPopulationScreen.menu)) {
        case 1:
            EnterProgramme(24, s.values.familyPlanning, 4);
            redrawAll = false;
            break;
        case 2:
            EnterProgramme(26, s.values.healthCarePercent, 6);
            redrawAll = false;
            break;
        case 3:
            ShowHelpPage(kPopulationScreen);
            // Help has replaced the text in window A, so the page is drawn again from the village.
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
