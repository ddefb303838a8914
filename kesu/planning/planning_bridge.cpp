/*
 * Each helper fetches the current platform machine anew and forwards to it, so a machine must be
 * current before any of them is called.
 */
#include "kesu/planning/planning_bridge.h"

#include <string>

#include "platform/machine.h"

namespace kesu::planning {

void DrawTextAt(int x, int y, std::string_view text) {
    platform::machine().graphics().outTextXY(x, y, text);
}

void SetDrawColour(int colour) {
    platform::machine().graphics().setColor(colour);
}

void RingTwoBells() {
    platform::Machine& m = platform::machine();
    m.bell();
    m.bell();
}

void PauseMs(int milliseconds) {
    platform::machine().delay(milliseconds);
}

void DrawMessageCharacters(int message, int line, int x, int y, int count) {
    const std::string& text = getMessage(message).lines[static_cast<std::size_t>(line - 1)];
    // The size check ends the loop at a line shorter than count. Characters stand 8 pixels apart,
    // so the third lands at x + 16.
    for (int j = 0; j < count && j < static_cast<int>(text.size()); ++j)
        DrawTextAt(x + 8 * j, y, std::string_view(&text[static_cast<std::size_t>(j)], 1));
}

} // namespace kesu::planning
