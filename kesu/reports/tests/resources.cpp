/*
 * Builds sample menus, text blocks and messages as records, turns them into text with RecordText
 * and feeds that to the readers of the resource files, so the tests fill the screens' tables by
 * the same parsing path.
 */
#include "kesu/reports/tests/resources.h"

#include "kesu/files/menu_file.h"
#include "kesu/files/message_file.h"
#include "kesu/files/textblock_file.h"
#include "runtime/dostext.h"
#include "tests/support/support.h"

#include <string>
#include <vector>

namespace kesu::test {

using testsupport::Record;
using testsupport::RecordText;

void loadTextBlocks(const std::vector<Record>& blocks) {
    DosTextReader in(RecordText(blocks, 6, kTextBlockLines));
    readTextBlocks(in);
}

void LoadReportResources() {
    std::vector<Record> menus{
        {32, {"1Land", "2Regen", "3Herde", "4Leute", "5Linie", "6Hilfe", "7Ende"}}};
    std::vector<Record> blocks{
        {32, {"BERICHTE"}},
        {326, {"HILFE BERICHTE"}},
        {329, {"Regen (cm)", "Temperatur (Grad)", " Tiere  der Herde", "Leute"}}};
    for (int chart = 321; chart <= 325; ++chart) {
        menus.push_back({chart, {"Drucken", "Hilfe", "Zurueck"}});
        blocks.push_back({chart, {"BILD " + std::to_string(chart)}});
        // A chart's help block is numbered ten times the chart plus 2: chart 323 has its title in
        // block 323 and its help page in block 3232.
        blocks.push_back({chart * 10 + 2, {"HILFE " + std::to_string(chart)}});
    }
    DosTextReader menuFile(RecordText(menus, 6, kMenuItems));
    readMenus(menuFile);
    loadTextBlocks(blocks);
    DosTextReader messageFile(
        RecordText({{1, {"J"}}, {2, {"Wahl:"}}, {3, {"Weiter mit der Leertaste"}}}, 3, 2));
    readMessages(messageFile);
}

} // namespace kesu::test
