// Herd dialogue: animals bought and sold, slaughter rate, predator control.
#include "kesu/planning/dialogues.h"

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {
namespace {

void DrawHerdField(const VillageState& s, int no) {
    const ValueField& f = FieldNo(kHerdFields, no);
    switch (no) {
    case 1:
        DrawValueField(f, s.prices[1]);
        break;
    case 2:
        DrawValueField(f, s.prices[2]);
        break;
    case 3:
        DrawValueField(f, s.prices[8]);
        break;
    case 4:
        DrawValueField(f, s.herdHistory[14]);
        break;
    case 5:
        DrawValueField(f, s.values.herdSize);
        break;
    case 6:
        DrawValueField(f, s.animalPurchaseBefore);
        break;
    case 7:
        DrawValueField(f, s.animalPurchase);
        break;
    case 8:
        DrawValueField(f, s.animalSalesBefore);
        break;
    case 9:
        DrawValueField(f, s.values.animalSalesPlanned);
        break;
    case 10:
        DrawValueField(f, s.predatorControlBefore);
        break;
    case 11:
        DrawValueField(f, s.values.predatorControlPercent);
        break;
    case 12:
        DrawValueField(f, s.slaughterRateBefore);
        break;
    case 13:
        DrawValueField(f, s.values.slaughterRate);
        break;
    }
}

// Items 3 and 4 take any real number.
void EnterRate(int message, Real& target, int field) {
    std::optional<Real> v = AskReal(message, 5);
    if (!EntryPasses(v)) return;
    target = *v;
    SelectWindow('A');
    DrawHerdField(Village(), field);
}

} // namespace

void RunHerdDialogue() {
    VillageState& s = Village();
    SelectWindow('M');
    ShowMenu(kHerdScreen.menu);
    bool redrawAll = true;
    for (;;) {
        if (redrawAll) {
            ClearMessageWindow();
            SelectWindow('A');
            ShowTextBlock(kHerdScreen.textBlock);
            DrawAllFields(s, kHerdScreen, DrawHerdField);
        }
        switch (ChooseMenuItem(kHerdScreen.menu)) {
        case 1: {
            std::optional<std::int16_t> n = AskInteger(14, 5);
            if (EntryPasses(n, [&](std::int16_t n) {
                    return CostWithin(n, s.prices[1], s.values.capital);
                })) {
                ClearMessageWindow();
                s.animalPurchase = Real(*n);
                SelectWindow('A');
                DrawHerdField(s, 5);
                DrawHerdField(s, 7);
            }
            redrawAll = false;
            break;
        }
        case 2: {
            std::optional<std::int16_t> n = AskInteger(16, 5);
            if (EntryPasses(n, [&](std::int16_t n) { return Real(n) <= s.values.herdSize; })) {
                s.values.animalSalesPlanned = Real(*n);
                SelectWindow('A');
                DrawHerdField(s, 9);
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
