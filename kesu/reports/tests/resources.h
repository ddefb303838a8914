#pragma once
// Small resources for the chart tests: the text blocks, menus and messages
// that the reports menu and the charts show.
#include "tests/support/support.h"

#include <vector>

namespace kesu::test {

// Loads text blocks into the screens' table.
void loadTextBlocks(const std::vector<testsupport::Record>& blocks);

// Loads the reports menu (1 to 7), the five chart menus (D, H, Z), a title
// line and a help page for every block, the words of the charts' summaries,
// and the prompt and space-bar messages into the screens' tables.
void LoadReportResources();

} // namespace kesu::test
