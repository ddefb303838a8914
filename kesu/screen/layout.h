#pragma once
// How kesu's graphics screen reads as text in screen dumps and in a terminal:
// 23 lines; lines 1 to 21 are row r of window M (7 characters), a '|' and
// row r of window A (32 characters); lines 22 and 23 the two rows of window E.
#include "platform/screen_text.h"

namespace kesu {

platform::ScreenTextLayout KesuScreenTextLayout();

} // namespace kesu
