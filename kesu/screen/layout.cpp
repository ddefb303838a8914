#include "kesu/screen/layout.h"

#include "kesu/screen/windows.h"

namespace kesu {

platform::ScreenTextLayout KesuScreenTextLayout() {
    platform::ScreenTextLayout layout;
    layout.grids = {platform::TextGrid{kWindowM.left, kWindowM.top, 7, 21},
                    platform::TextGrid{kWindowA.left, kWindowA.top, 32, 21},
                    platform::TextGrid{kWindowE.left, kWindowE.top, 39, 2}};
    for (int row = 0; row < 21; ++row)
        layout.lines.push_back({{0, row, {}}, {-1, 0, "|"}, {1, row, {}}});
    for (int row = 0; row < 2; ++row)
        layout.lines.push_back({{2, row, {}}});
    return layout;
}

} // namespace kesu
