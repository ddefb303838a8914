#include "kesu/planning/planning.h"

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/dialogues.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {

void RunPlanningMenu() {
    ShowMenu(kPlanningMenu);
    ShowTextBlock(kPlanningTextBlock);
    ClearMessageWindow();
    for (;;) {
        switch (ChooseMenuItem(kPlanningMenu)) {
        case 1:
            RunGrainDialogue();
            break;
        case 2:
            RunHerdDialogue();
            break;
        case 3:
            RunWellDialogue();
            break;
        case 4:
            RunPopulationDialogue();
            break;
        case 5:
            RunEquipmentDialogue();
            break;
        case 6:
            ShowTextBlock(kPlanningHelpBlock);
            WaitSpace();
            break;
        case 7:
            return;
        default:
            continue;
        }
        ShowTextBlock(kPlanningTextBlock);
        ShowMenu(kPlanningMenu);
    }
}

} // namespace kesu
