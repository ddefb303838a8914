#include "kesu/reports/tests/resources.h"

#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "runtime/dostext.h"

#include <cstdio>

namespace kesu::test {

namespace {

std::string Number(int n, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "_%0*d", digits, n);
    return text;
}

std::string File(const std::vector<Record>& records, int digits, std::size_t lines) {
    std::string out;
    for (const auto& [number, text] : records) {
        out += Number(number, digits) + "\r\n";
        for (std::size_t i = 0; i < lines; ++i)
            out += (i < text.size() ? text[i] : std::string()) + "\r\n";
    }
    return out;
}

} // namespace

void LoadTextBlocks(const std::vector<Record>& blocks) {
    DosTextReader in(File(blocks, 6, kTextBlockLines));
    ReadTextBlocks(in);
}

void LoadMenus(const std::vector<Record>& menus) {
    DosTextReader in(File(menus, 6, kMenuItems));
    ReadMenus(in);
}

void LoadMessages(const std::vector<Record>& messages) {
    DosTextReader in(File(messages, 3, 2));
    ReadMessages(in);
}

void LoadReportResources() {
    std::vector<Record> menus{
        {32, {"1Land", "2Regen", "3Herde", "4Leute", "5Linie", "6Hilfe", "7Ende"}}};
    std::vector<Record> blocks{{32, {"BERICHTE"}}, {326, {"HILFE BERICHTE"}}};
    for (int chart = 321; chart <= 325; ++chart) {
        menus.push_back({chart, {"Drucken", "Hilfe", "Zurueck"}});
        blocks.push_back({chart, {"BILD " + std::to_string(chart)}});
        blocks.push_back({chart * 10 + 2, {"HILFE " + std::to_string(chart)}});
    }
    LoadMenus(menus);
    LoadTextBlocks(blocks);
    LoadMessages({{1, {"J"}}, {2, {"Wahl:"}}, {3, {"Weiter mit der Leertaste"}}});
}

} // namespace kesu::test
