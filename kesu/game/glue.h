#pragma once
// The few services of the stand-in PC that the game shell uses in more than one
// place, in the shell's own terms.
#include <string_view>

namespace kesu {

// Waits for one key press of any kind; an extended key (0 and its code) counts once.
void WaitAnyKey();
void SoundBell(int times);
// Clears the current window.
void ClearCurrentWindow();
// Text at a pixel position of the current window, in the current colour.
void DrawTextAt(int x, int y, std::string_view text);

} // namespace kesu
