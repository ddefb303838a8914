#include "kesu/reports/reports.h"

namespace kesu {
// Placeholders until the charts land: they return at once.
void RunReportsMenu() {}
void DrawDevelopmentChart() {}
} // namespace kesu
