/*
 * Draws one text page into window A, eight pixels per line; a block with a count of 0 leaves the
 * window just cleared.
 */
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"

#include "platform/machine.h"

namespace kesu {

void ShowTextBlock(int block) {
    SelectWindow('A');
    ClearWindow();
    platform::Graphics& g = platform::machine().graphics();
    g.setColor(kTextColour);
    const TextBlock& b = getTextBlock(block);
    for (int i = 0; i < b.count; ++i)
        g.outTextXY(0, 8 * i, b.lines[i]);
}

} // namespace kesu
