#pragma once
// What the planning dialogues take from the other subsystems: the screens, the
// platform's drawing and speaker, and the one village state.
#include <string_view>

#include "kesu/model/village.h"
#include "kesu/screen/screen.h"
#include "runtime/numtext.h"

namespace kesu {

// Helpers of the dialogues over the platform, kept in their own namespace so
// that they never meet another subsystem's helpers of the same name.
namespace planning {

// Text in the current colour at a pixel position of the current window.
void DrawTextAt(int x, int y, std::string_view text);
void SetDrawColour(int colour);

// Two bell characters to the console. The full refusal writes a line end after
// them, which has nothing to show while the graphics screen is up, so both
// refusals only sound the bells.
void RingTwoBells();
void PauseMs(int milliseconds);

// Characters 1 to count of line `line` of message n, one by one from (x, y).
void DrawMessageCharacters(int message, int line, int x, int y, int count);

} // namespace planning

} // namespace kesu
