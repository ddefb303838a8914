// The one loop of the planning dialogues, run from their tables.
#include "kesu/planning/dialogues.h"

#include "kesu/planning/dialogue_frame.h"
#include "kesu/planning/planning_bridge.h"

#include <variant>

namespace kesu {
namespace {

// The kesu:: qualifier is needed: unqualified, the name would find this function instead of the
// variant's type.
bool DrawnApart(const ValueField& field) {
    return std::holds_alternative<kesu::DrawnApart>(field.source);
}

// The well dialogue's planned change is the one field drawn apart.
void DrawFields(const VillageState& s, const DialogueScreen& screen) {
    for (const ValueField& field : screen.fields)
        if (DrawnApart(field)) {
            // One call covers both label rows and the value, so the search ends at the first such
            // field.
            ShowWellChange();
            break;
        }
    DrawAllFields(s, screen);
}

void DrawInFull(const VillageState& s, const DialogueScreen& screen) {
    switch (screen.redraw) {
    case Redraw::MenuTextFieldsClear:
        ShowMenu(screen.menu);
        ShowTextBlock(screen.textBlockNumber);
        DrawFields(s, screen);
        ClearMessageWindow();
        break;
    // Leaves the menu out because RunDialogue drew it once before its loop.
    case Redraw::MenuOnceClearText:
        ClearMessageWindow();
        SelectWindow('A');
        ShowTextBlock(screen.textBlockNumber);
        DrawFields(s, screen);
        break;
    case Redraw::ClearMenuText:
        ClearMessageWindow();
        ShowMenu(screen.menu);
        ShowTextBlock(screen.textBlockNumber);
        SelectWindow('A');
        DrawFields(s, screen);
        break;
    // Leaves the menu out because RunDialogue draws it at the start of each pass, just before
    // this.
    case Redraw::MenuEveryPass:
        ShowTextBlock(screen.textBlockNumber);
        DrawFields(s, screen);
        break;
    }
}

// An entry item: the number asked for, tested against the limits, stored as
// its decision, and its fields drawn again.
void RunEntry(VillageState& s, const DialogueScreen& screen, const DialogueItem& item) {
    std::optional<Real> entry;
    // A whole number is widened to Real, so the limit test and the store below serve both kinds of
    // entry.
    if (ruleOf(item.decision).whole) {
        if (const std::optional<std::int16_t> n = AskInteger(item.message, item.width))
            entry = Real(*n);
    } else {
        entry = AskReal(item.message, item.width);
    }
    // An item without a limit function accepts every number. The limit sees the number as typed,
    // before any change of sign.
    const auto within = [&](Real e) { return !item.within || item.within(s, e); };
    // A refused entry leaves here before the store, so the decision and the drawn fields stay as
    // they were.
    if (!EntryPasses(entry, within, item.refusal)) return;
    if (item.clearsMessages) ClearMessageWindow();
    // A negated item stores the opposite sign: 3 typed becomes -3 in the decision. The store must
    // precede the drawing below, which reads the village state.
    storeDecision(s, item.decision, item.negated ? -*entry : *entry);
    SelectWindow('A');
    for (int no : item.redrawn) {
        // A 0 names no field and is skipped.
        if (no == 0) continue;
        const ValueField& field = FieldNo(screen.fields, no);
        if (DrawnApart(field))
            ShowWellChange();
        else
            DrawField(s, field);
    }
}

} // namespace

void RunDialogue(const DialogueScreen& screen) {
    VillageState& s = currentVillage();
    if (screen.redraw == Redraw::MenuOnceClearText) {
        SelectWindow('M');
        ShowMenu(screen.menu);
    }
    // Stays true until a number entry clears it; a sub-dialogue or help page sets it again, since
    // either may have drawn over this screen.
    bool redrawAll = true;
    for (;;) {
        if (screen.redraw == Redraw::MenuEveryPass) ShowMenu(screen.menu);
        if (redrawAll) DrawInFull(s, screen);
        const int chosen = ChooseMenuItem(screen.menu);
        // A choice outside the items leaves redrawAll unchanged, so the next pass redraws in full
        // only if this one did.
        if (chosen < 1 || chosen > static_cast<int>(screen.items.size())) continue;
        const DialogueItem& item = screen.items[static_cast<std::size_t>(chosen - 1)];
        switch (item.kind) {
        case DialogueItem::Kind::NumberEntry:
            RunEntry(s, screen, item);
            redrawAll = false;
            break;
        case DialogueItem::Kind::SubDialogue:
            // Runs the inner dialogue to its return item while this loop waits. A SubDialogue item
            // must therefore have opens set.
            RunDialogue(*item.opens);
            redrawAll = true;
            break;
        case DialogueItem::Kind::HelpPage:
            ShowHelpPage(screen);
            redrawAll = true;
            break;
        case DialogueItem::Kind::Return:
            return;
        }
    }
}

void RunGrainDialogue() {
    RunDialogue(kGrainScreen);
}
void RunHerdDialogue() {
    RunDialogue(kHerdScreen);
}
void RunWellDialogue() {
    RunDialogue(kWellScreen);
}
void RunPopulationDialogue() {
    RunDialogue(kPopulationScreen);
}
void RunEquipmentDialogue() {
    RunDialogue(kEquipmentScreen);
}

// Selects no window itself; RunEntry selects A before calling it.
void ShowWellChange() {
    const VillageState& s = currentVillage();
    const ValueField& value = FieldNo(kWellFields, kWellChangeField);
    // With no change planned, labels and value are blanked, which also removes what an earlier
    // entry left there.
    if (s.wellChange == Real(0)) {
        for (const LabelCells& row : kWellChangeLabels)
            ClearField(row.x, row.y, row.width);
        ClearField(value.x, value.y, value.width);
        return;
    }
    const bool build = s.wellChange > Real(0);
    const int message = build ? kWellsToBuildLabel : kWellsToCloseLabel;
    for (int line = 1; line <= 2; ++line) {
        const LabelCells& row = kWellChangeLabels[static_cast<std::size_t>(line - 1)];
        ClearField(row.x, row.y, row.width);
        planning::DrawMessageCharacters(message, line, row.x, row.y, row.width);
    }
    // The label carries the direction, so the number is shown without its sign: a wellChange of -2
    // appears as 2 beside the closing label.
    DrawValueField(value, build ? s.wellChange : -s.wellChange);
}

} // namespace kesu
