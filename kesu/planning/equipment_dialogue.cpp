// Equipment dialogue: motor pumps and diesel on the main screen, and the two
// sub-dialogues for field equipment and for meat.
#include "kesu/planning/dialogues.h"

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {
namespace {

// A price field of the equipment screens is drawn by ShowPrice from its table entry.
void DrawPrice(const ValueField& f, int k) {
    ShowPrice(k, f.x / 8, f.y / 8, f.width, f.decimals);
}

void DrawMainField(const VillageState& s, int no) {
    const ValueField& f = FieldNo(kEquipmentFields, no);
    switch (no) {
    case 1:
        DrawPrice(f, 6);
        break;
    case 2:
        DrawPrice(f, 10);
        break;
    case 3:
        DrawValueField(f, s.values.motorPumps);
        break;
    case 4:
        DrawValueField(f, s.motorPumpOrder);
        break;
    case 5:
        DrawValueField(f, s.values.dieselStock);
        break;
    case 6:
        DrawValueField(f, s.dieselOrderThousands * Real(1000));
        break;
    }
}

void DrawFieldEquipmentField(const VillageState& s, int no) {
    const ValueField& f = FieldNo(kFieldEquipmentFields, no);
    switch (no) {
    case 1:
        DrawValueField(f, s.values.grainStock);
        break;
    case 2:
        DrawPrice(f, 3);
        break;
    case 3:
        DrawPrice(f, 4);
        break;
    case 4:
        DrawPrice(f, 13);
        break;
    case 5:
        DrawPrice(f, 12);
        break;
    case 6:
        DrawValueField(f, s.values.tractors);
        break;
    case 7:
        DrawValueField(f, s.tractorOrder);
        break;
    case 8:
        DrawValueField(f, s.values.grainStoreUnits);
        break;
    case 9:
        DrawValueField(f, s.grainStoreUnitOrder);
        break;
    case 10:
        DrawValueField(f, s.values.grainStoreUnitsHeated);
        break;
    case 11:
        DrawValueField(f, s.grainStoreConversionOrder);
        break;
    case 12:
        DrawValueField(f, s.fertilizerBefore);
        break;
    case 13:
        DrawValueField(f, s.values.fertilizer);
        break;
    }
}

void DrawMeatField(const VillageState& s, int no) {
    const ValueField& f = FieldNo(kMeatFields, no);
    switch (no) {
    case 1:
        DrawValueField(f, s.values.meatStock);
        break;
    case 2:
        DrawPrice(f, 17);
        break;
    case 3:
        DrawPrice(f, 5);
        break;
    case 4:
        DrawPrice(f, 14);
        break;
    case 5:
        DrawValueField(f, s.meatSalesBefore);
        break;
    case 6:
        DrawValueField(f, s.values.meatSalesPlanned);
        break;
    case 7:
        DrawValueField(f, s.values.meatStoreUnits);
        break;
    case 8:
        DrawValueField(f, s.meatStoreUnitOrder);
        break;
    case 9:
        DrawValueField(f, s.values.meatStoreUnitsHeated);
        break;
    case 10:
        DrawValueField(f, s.meatStoreConversionOrder);
        break;
    }
}

// An order of units paid from the capital, refused with the full refusal.
void EnterUnitOrder(int message, Real price, std::int16_t& order,
                    void (*draw)(const VillageState&, int), int field) {
    VillageState& s = Village();
    std::optional<std::int16_t> n = AskInteger(message, 4);
    if (!EntryPasses(n, [&](std::int16_t n) { return CostWithin(n, price, s.values.capital); }))
        return;
    order = *n;
    SelectWindow('A');
    draw(s, field);
}

// A conversion to heating material: at most the units still running on diesel,
// paid from the capital, refused with the short refusal.
void EnterConversionOrder(int message, Real units, Real unitsHeated, Real price,
                          std::int16_t& order, void (*draw)(const VillageState&, int), int field) {
    VillageState& s = Village();
    std::optional<std::int16_t> n = AskInteger(message, 4);
    if (!EntryPasses(
            n,
            [&](std::int16_t n) {
                return Real(n) <= units - unitsHeated && CostWithin(n, price, s.values.capital);
            },
            Refusal::Short))
        return;
    order = *n;
    SelectWindow('A');
    draw(s, field);
}

} // namespace

void RunFieldEquipmentDialogue() {
    VillageState& s = Village();
    bool redrawAll = true;
    for (;;) {
        ShowMenu(kFieldEquipmentScreen.menu);
        if (redrawAll) {
            ShowTextBlock(kFieldEquipmentScreen.textBlock);
            DrawAllFields(s, kFieldEquipmentScreen, DrawFieldEquipmentField);
        }
        switch (ChooseMenuItem(kFieldEquipmentScreen.menu)) {
        case 1:
            EnterUnitOrder(27, s.prices[3], s.tractorOrder, DrawFieldEquipmentField, 7);
            redrawAll = false;
            break;
        case 2:
            EnterUnitOrder(28, s.prices[4], s.grainStoreUnitOrder, DrawFieldEquipmentField, 9);
            redrawAll = false;
            break;
        case 3:
            EnterConversionOrder(32, s.values.grainStoreUnits, s.values.grainStoreUnitsHeated,
                                 s.prices[13], s.grainStoreConversionOrder, DrawFieldEquipmentField,
                                 11);
            redrawAll = false;
            break;
        case 4: {
            // Fertilizer above 100 is ignored without a sound or message.
            std::optional<Real> v = AskReal(34, 3);
            if (EntryPasses(
                    v, [](Real v) { return v <= Real(100); }, Refusal::Silent)) {
                ClearMessageWindow();
                s.values.fertilizer = *v;
                SelectWindow('A');
                DrawFieldEquipmentField(s, 13);
            }
            redrawAll = false;
            break;
        }
        case 5:
            ShowHelpPage(kFieldEquipmentScreen);
            redrawAll = true;
            break;
        case 6:
            return;
        default:
            break;
        }
    }
}

void RunMeatDialogue() {
    VillageState& s = Village();
    bool redrawAll = true;
    for (;;) {
        ShowMenu(kMeatScreen.menu);
        if (redrawAll) {
            ShowTextBlock(kMeatScreen.textBlock);
            DrawAllFields(s, kMeatScreen, DrawMeatField);
        }
        switch (ChooseMenuItem(kMeatScreen.menu)) {
        case 1: {
            std::optional<Real> v = AskReal(35, 4);
            if (EntryPasses(v)) {
                ClearMessageWindow();
                s.values.meatSalesPlanned = *v;
                SelectWindow('A');
                DrawMeatField(s, 6);
            }
            redrawAll = false;
            break;
        }
        case 2:
            EnterUnitOrder(29, s.prices[5], s.meatStoreUnitOrder, DrawMeatField, 8);
            redrawAll = false;
            break;
        case 3:
            EnterConversionOrder(33, s.values.meatStoreUnits, s.values.meatStoreUnitsHeated,
                                 s.prices[14], s.meatStoreConversionOrder, DrawMeatField, 10);
            redrawAll = false;
            break;
        case 4:
            ShowHelpPage(kMeatScreen);
            redrawAll = true;
            break;
        case 5:
            return;
        default:
            break;
        }
    }
}

void RunEquipmentDialogue() {
    VillageState& s = Village();
    bool redrawAll = true;
    for (;;) {
        if (redrawAll) {
            ClearMessageWindow();
            ShowMenu(kEquipmentScreen.menu);
            ShowTextBlock(kEquipmentScreen.textBlock);
            SelectWindow('A');
            DrawAllFields(s, kEquipmentScreen, DrawMainField);
        }
        switch (ChooseMenuItem(kEquipmentScreen.menu)) {
        case 1:
            RunFieldEquipmentDialogue();
            redrawAll = true;
            break;
        case 2:
            RunMeatDialogue();
            redrawAll = true;
            break;
        case 3: {
            // No pumps can be ordered while the village has no well, 0 included.
            std::optional<std::int16_t> n = AskInteger(30, 4);
            if (EntryPasses(n, [&](std::int16_t n) {
                    return CostWithin(n, s.prices[6], s.values.capital) &&
                           s.values.wellCount > Real(0);
                })) {
                s.motorPumpOrder = *n;
                SelectWindow('A');
                DrawMainField(s, 4);
            }
            redrawAll = false;
            break;
        }
        case 4: {
            // The diesel order has no limit and stays in force until changed.
            std::optional<std::int16_t> n = AskInteger(31, 7);
            if (EntryPasses(n)) {
                s.dieselOrderThousands = Real(*n);
                SelectWindow('A');
                DrawMainField(s, 6);
            }
            redrawAll = false;
            break;
        }
        case 5:
            ShowHelpPage(kEquipmentScreen);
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
