// Family planning and health care dialogue.
#include "kesu/planning/dialogues.h"

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {
namespace {

void DrawPopulationField(const VillageState& s, int no) {
    const ValueField& f = FieldNo(kPopulationFields, no);
    switch (no) {
    case 1:
        DrawValueField(f, s.prices[16]);
        break;
    case 2:
        DrawValueField(f, s.prices[9]);
        break;
    case 3:
        DrawValueField(f, s.familyPlanningBefore);
        break;
    case 4:
        DrawValueField(f, s.values.familyPlanning);
        break;
    case 5:
        DrawValueField(f, s.healthCareBefore);
        break;
    case 6:
        DrawValueField(f, s.values.healthCarePercent);
        break;
    }
}

// Both items take any real number, without a test against the capital.
void EnterProgramme(int message, Real& target, int field) {
    std::optional<Real> v = AskReal(message, 5);
    if (!EntryPasses(v)) return;
    ClearMessageWindow();
    target = *v;
    SelectWindow('A');
    DrawPopulationField(Village(), field);
}

} // namespace

void RunPopulationDialogue() {
    VillageState& s = Village();
    SelectWindow('M');
    ShowMenu(kPopulationScreen.menu);
    bool redrawAll = true;
    for (;;) {
        if (redrawAll) {
            ClearMessageWindow();
            SelectWindow('A');
            ShowTextBlock(kPopulationScreen.textBlock);
            DrawAllFields(s, kPopulationScreen, DrawPopulationField);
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
