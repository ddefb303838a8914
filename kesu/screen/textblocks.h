#pragma once
// The text pages of KESU.TXT shown in window A.
#include "kesu/files/textblock_file.h"
#include "kesu/screen/windows.h"

namespace kesu {

static_assert(kTextBlockLines == kWindowA.rows() && kTextLineLength == kWindowA.columns() + 1);

// Window A cleared, then the block's lines on text rows 0 to count - 1 in colour 3.
void ShowTextBlock(int block);

} // namespace kesu
