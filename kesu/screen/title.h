#pragma once
// The title page on the 80 x 25 text screen, shown for two seconds before the
// resource files are read.
#include <array>
#include <string>

namespace kesu {

inline constexpr int kTitlePauseMs = 2000;

// The 25 rows of the page, 80 code page 437 characters each; row 1 at [0].
std::array<std::string, 25> TitlePageRows();

// White on blue, built so that it never scrolls, then a pause of 2000 ms; no
// key is read.
void ShowTitleScreen();

} // namespace kesu
