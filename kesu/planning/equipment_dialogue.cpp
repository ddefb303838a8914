// Equipment dialogue: motor pumps and diesel on the main screen, and the two
// sub-dialogues for field equipment and for meat.
#include "kesu/planning/dialogues.h"

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/planning_bridge.h"

namespace kesu {
namespace {

// An order of units paid from the capital, refused with the full refusal.
void EnterUnitOrder(int message, Real price, std::int16_t& order, const ValueField& field) {
    // The callers pass a member of the village as order, so it has to be assigned before DrawField
    // reads the village for the new number. A failed entry returns first and leaves the old order
    // standing.
    VillageState& s = Village();
    std::optional<std::int16_t> n = AskInteger(message, 4);
    // CostWithin accepts a cost equal to the capital: at price 500 and capital 1000 an order of 2
    // passes and 3 is refused.
    if (!EntryPasses(n, [&](std::int16_t n) { return CostWithin(n, price, s.values.capital); }))
        return;
    order = *n;
    SelectWindow('A');
    DrawField(s, field);
}

// A conversion to heating material: at most the units still running on diesel,
// paid from the capital, refused with the short refusal.
void EnterConversionOrder(int message, Real units, Real unitsHeated, Real price,
                          std::int16_t& order, const ValueField& field) {
    VillageState& s = Village();
    std::optional<std::int16_t> n = AskInteger(message, 4);
    if (!EntryPasses(
            n,
            [&](std::int16_t n) {
                // Both limits must hold. With 3 units, 1 of them already heated, 2 can be
                // converted and 3 cannot, even when the capital would pay for 3.
                return Real(n) <= units - unitsHeated && CostWithin(n, price, s.values.capital);
            },
            Refusal::Short))
        return;
    order = *n;
    SelectWindow('A');
    DrawField(s, field);
}

} // namespace

void RunFieldEquipmentDialogue() {
    VillageState& s = Village();
    bool redrawAll = true;
    for (;;) {
        // Shown on every pass, also after an entry; text and fields follow only when redrawAll is
        // set.
        ShowMenu(kFieldEquipmentScreen.menu);
        if (redrawAll) {
            ShowTextBlock(kFieldEquipmentScreen.textBlock);
            DrawAllFields(s, kFieldEquipmentScreen);
        }
        switch (ChooseMenuItem(kFieldEquipmentScreen.menu)) {
        case 1:
            EnterUnitOrder(27, s.prices[Price::Tractor], s.tractorOrder, FieldNo(kFieldEquipmentFields, 7));
            // An accepted order has drawn its own field and a refused one has changed nothing, so
            // no full redraw is needed.
            redrawAll = false;
            break;
        case 2:
            EnterUnitOrder(28, s.prices[Price::GrainStoreUnit], s.grainStoreUnitOrder, FieldNo(kFieldEquipmentFields, 9));
            redrawAll = false;
            break;
        case 3:
            EnterConversionOrder(32, s.values.grainStoreUnits, s.values.grainStoreUnitsHeated,
                                 s.prices[Price::GrainStoreConversion], s.grainStoreConversionOrder, FieldNo(kFieldEquipmentFields, 11));
            redrawAll = false;
            break;
        case 4: {
            // Fertilizer above 100 is ignored without a sound or message.
            std::optional<Real> v = AskReal(34, 3);
            if (EntryPasses(
                    v, [](Real v) { return v <= Real(100); }, Refusal::Silent)) {
                // There is no lower limit, so -7 is stored as it is. The message window is cleared
                // only once the number is accepted.
                ClearMessageWindow();
                s.values.fertilizer = *v;
                SelectWindow('A');
                DrawField(s, FieldNo(kFieldEquipmentFields, 13));
            }
            redrawAll = false;
            break;
        }
        case 5:
            ShowHelpPage(kFieldEquipmentScreen);
            // The help page covers window A, so the text and fields must be brought back.
            redrawAll = true;
            break;
        case 6:
            return;
        default:
            // A choice without a case keeps redrawAll as it was, so the next pass repeats whatever
            // this one drew.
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
            DrawAllFields(s, kMeatScreen);
        }
        switch (ChooseMenuItem(kMeatScreen.menu)) {
        case 1: {
            std::optional<Real> v = AskReal(35, 4);
            // Without a test, EntryPasses only asks that a number was typed; a negative one is
            // accepted too.
            if (EntryPasses(v)) {
                ClearMessageWindow();
                s.values.meatSalesPlanned = *v;
                SelectWindow('A');
                DrawField(s, FieldNo(kMeatFields, 6));
            }
            redrawAll = false;
            break;
        }
        case 2:
            EnterUnitOrder(29, s.prices[Price::MeatStoreUnit], s.meatStoreUnitOrder, FieldNo(kMeatFields, 8));
            redrawAll = false;
            break;
        case 3:
            EnterConversionOrder(33, s.values.meatStoreUnits, s.values.meatStoreUnitsHeated,
                                 s.prices[Price::MeatStoreConversion], s.meatStoreConversionOrder, FieldNo(kMeatFields, 10));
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
            // Unlike in the two sub-dialogues, the menu is drawn only in a full redraw; entries on
            // this screen leave it standing.
            ShowMenu(kEquipmentScreen.menu);
            ShowTextBlock(kEquipmentScreen.textBlock);
            SelectWindow('A');
            DrawAllFields(s, kEquipmentScreen);
        }
        switch (ChooseMenuItem(kEquipmentScreen.menu)) {
        case 1:
            RunFieldEquipmentDialogue();
            // The sub-dialogue has put its own menu and page on the screen, so both windows must
            // be restored.
            redrawAll = true;
            break;
        case 2:
            RunMeatDialogue();
            redrawAll = true;
            break;
        case 3: {
            // No pumps can be ordered while the village has no well, 0 included.
            std::optional<std::int16_t> n = AskInteger(30, 4);
            // The two conditions are separate limits: with no well an order of 0 costs nothing and
            // still fails on wellCount. With a well, 3 pumps at 300 fit a capital of 1000 and 4 do
            // not.
            if (EntryPasses(n, [&](std::int16_t n) {
                    return CostWithin(n, s.prices[Price::MotorPump], s.values.capital) &&
                           s.values.wellCount > Real(0);
                })) {
                s.motorPumpOrder = *n;
                SelectWindow('A');
                DrawField(s, FieldNo(kEquipmentFields, 4));
            }
            redrawAll = false;
            break;
        }
        case 4: {
            // The diesel order has no limit and stays in force until changed.
            std::optional<std::int16_t> n = AskInteger(31, 7);
            if (EntryPasses(n)) {
                // The number typed counts thousands: 25 is stored as 25 and shown as 25000. Seven
                // characters may be typed, but AskInteger yields a 16-bit number, so 32767 is the
                // highest order.
                s.dieselOrderThousands = Real(*n);
                SelectWindow('A');
                DrawField(s, FieldNo(kEquipmentFields, 6));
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
