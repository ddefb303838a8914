#pragma once
// Small resource files for the chart tests: the text blocks, menus and
// messages that the reports menu and the charts show.
#include <string>
#include <utility>
#include <vector>

namespace kesu::test {

using Record = std::pair<int, std::vector<std::string>>;

// Loads text blocks (header _NNNNNN, 21 lines each), menus (_NNNNNN, 10
// lines) and messages (_NNN, 2 lines) into the screens' tables.
void LoadTextBlocks(const std::vector<Record>& blocks);
void LoadMenus(const std::vector<Record>& menus);
void LoadMessages(const std::vector<Record>& messages);

// The reports menu (1 to 7), the five chart menus (D, H, Z), a title line
// and a help page for every block, and the prompt and space-bar messages.
void LoadReportResources();

} // namespace kesu::test
