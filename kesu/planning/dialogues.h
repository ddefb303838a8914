#pragma once
// The five planning dialogues and their parts. Each returns when the player
// chooses its return item; each opening starts with a full redraw from the
// village state.
namespace kesu {

struct DialogueScreen;
// Any dialogue of the tables in dialogue_tables.h.
void RunDialogue(const DialogueScreen& screen);

void RunGrainDialogue();
void RunHerdDialogue();
void RunWellDialogue();
void RunPopulationDialogue();
void RunEquipmentDialogue();

// The planned change of wells, in window A, from wellChange.
void ShowWellChange();

} // namespace kesu
