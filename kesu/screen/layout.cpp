/*
 * Describes the screen as lines of text, with all sizes taken from the window constants.
 */
#include "kesu/screen/layout.h"

#include "kesu/screen/windows.h"

namespace kesu {

platform::ScreenTextLayout KesuScreenTextLayout() {
    platform::ScreenTextLayout layout;
    // The order here fixes the grid numbers used below: M is 0, A is 1 and E is 2.
    for (const Window& w : {kWindowM, kWindowA, kWindowE})
        layout.grids.push_back({w.left, w.top, w.columns(), w.rows()});
    for (int row = 0; row < kWindowA.rows(); ++row)
        layout.lines.push_back({{0, row, {}}, {-1, 0, "|"}, {1, row, {}}});
    for (int row = 0; row < kWindowE.rows(); ++row)
        layout.lines.push_back({{2, row, {}}});
    return layout;
}

} // namespace kesu
