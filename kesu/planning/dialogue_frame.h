#pragma once
// The frame shared by the planning dialogues: asking for a number, testing it,
// refusing it, and drawing value fields.
#include <cstdint>
#include <optional>

#include "kesu/model/village_state.h"
#include "kesu/planning/limits.h"
#include "kesu/planning/dialogue_tables.h"
#include "runtime/real.h"

namespace kesu {

// Shows the prompt, runs the line editor behind it and reads the text. No
// number (empty, not a number, out of range) gives nullopt; when that text
// holds a comma, message 50 (a point is needed) stands for 2 seconds first.
std::optional<std::int16_t> AskInteger(int message, int maxLength);
std::optional<Real> AskReal(int message, int maxLength);

// The reaction to a number that breaks a limit: two bells and a line end,
// message 11, a pause of 2 seconds.
void RefuseEntry();
// The short form: message 11 first, then the two bells, no line end, no pause.
void RefuseEntryShort();

// Window E selected and cleared.
void ClearMessageWindow();

// Draws a value in colour 3 in its field's format and style (current window).
void DrawValueField(const ValueField& field, Real value);
void DrawValueField(const ValueField& field, std::int16_t value);

// Draws what a field shows, from the village state; a field drawn apart is
// left to its dialogue.
void DrawField(const VillageState& s, const ValueField& field);
// Every field of a screen, in its table's order.
void DrawAllFields(const VillageState& s, const DialogueScreen& screen);

// The help item of every dialogue: its help page until the space bar.
void ShowHelpPage(const DialogueScreen& screen);

// The common start of every input item: no number clears window E; a number
// that breaks the limits is refused. True when the caller is to store it.
template <class T, class Limits>
bool EntryPasses(const std::optional<T>& entry, Limits&& withinLimits,
                 Refusal refusal = Refusal::Full) {
    if (!entry) {
        ClearMessageWindow();
        return false;
    }
    if (!withinLimits(*entry)) {
        switch (refusal) {
        case Refusal::Full:
            RefuseEntry();
            break;
        case Refusal::Short:
            RefuseEntryShort();
            break;
        case Refusal::Silent:
            ClearMessageWindow();
            break;
        }
        return false;
    }
    return true;
}

// For items without limits.
template <class T> bool EntryPasses(const std::optional<T>& entry) {
    return EntryPasses(entry, [](const T&) { return true; });
}

} // namespace kesu
