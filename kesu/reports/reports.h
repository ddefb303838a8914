#pragma once
// The reports menu, opened from item 2 of the year menu, and the development
// chart that the print menu sends to the print-screen picture.
namespace kesu {
void RunReportsMenu();
void DrawDevelopmentChart();
} // namespace kesu
