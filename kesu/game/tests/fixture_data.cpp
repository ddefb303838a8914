/*
 * Builds the four data files that a game needs in an empty folder, with short texts the tests can
 * look for on the screens. Menus, text blocks and messages are fixed; only the scenario takes
 * values from the caller. The builders return the bytes of a file, and WriteFixtureData puts them
 * on the disk.
 */
#include "fixture_data.h"

#include "kesu/files/menu_file.h"
#include "kesu/files/textblock_file.h"
#include "kesu/model/village_state.h"
#include "tests/support/support.h"

#include <fstream>
#include <sstream>

namespace kesu::test {

namespace {

using testsupport::RecordText;
using testsupport::WriteBytes;

// The tests' key scripts choose an item by its first letter, so the first letters within one menu
// have to differ.
std::string MenuFile() {
    return DosText({"Menus of the shell's tests"}) +
           RecordText({{1, {}},
                       {2, {"NEU", "LADEN", "SPIELE", "INFO", "ENDE"}},
                       {3, {"STATUS", "BERICHT", "PLANUNG", "JAHR", "DRUCK", "HILFE", "ENDE"}},
                       {35, {"PROTOK", "GRAFIK", "BEIDES", "HILFE", "ZURUECK"}}},
                      6, kMenuItems);
}

// In record 31 the three empty lines put EINWOHNER on row 4 and PUMPEN on row 17, the rows of
// kStatusFields. The labels end before column 16, where the leftmost value starts. The protocol
// header is added separately because it has its own number of lines.
std::string TextFile() {
    return DosText({"Text blocks of the shell's tests"}) +
           RecordText({{1, {"EINFUEHRUNG"}},
                       {2, {"HAUPTMENUE"}},
                       {3, {"JAHRESMENUE"}},
                       {23, {"INFORMATION"}},
                       {31,
                        {"STATUS IM JAHR", "", "", "", "EINWOHNER", "GEBURTEN", "TODE", "HERDE",
                         "REGEN", "ERNTE", "ERTRAG", "KAPITAL", "BRUNNEN", "WEIDE", "TRAKTOREN",
                         "FLEISCHL", "KORNLAGER", "PUMPEN"}},
                       {35, {"DRUCKMENUE"}},
                       {34, {"WICHTIGE WOERTER"}},
                       {36, {"HILFE JAHR"}},
                       {37, {"HILFE LAGE 1"}},
                       {38, {"HILFE LAGE 2"}},
                       {354, {"HILFE DRUCK"}}},
                      6, kTextBlockLines) +
           RecordText({{kProtocolHeaderBlock, FixtureProtocolHeader()}}, 6, kProtocolHeaderLines);
}

// No text here contains "!!", which lets a test recognise the model's shortage warnings by those
// marks.
std::string MessageFile() {
    return DosText({"Messages of the shell's tests"}) +
           RecordText({{1, {"J"}},
                       {2, {"WAHL:"}},
                       {3, {"WEITER MIT LEERTASTE"}},
                       {4, {"SPIEL SICHERN UND ENDE? (J/N)"}},
                       {5, {"WIRKLICH? (J/N)"}},
                       {6, {"NAME DES NEUEN SPIELS:"}},
                       {7, {"ZUGRIFF VERWEIGERT"}},
                       {8, {"NAME DES SPIELSTANDS:"}},
                       {9, {"SPIEL NICHT GEFUNDEN"}},
                       {13, {"ENDE: ZU WENIG EINWOHNER"}},
                       {15, {"ENDE: ZU VIELE SCHULDEN"}},
                       {17, {"SPIEL GIBT ES SCHON.", "UEBERSCHREIBEN? (J/N)"}},
                       {23, {"START MIT LEERTASTE"}},
                       {36, {"SCHULDEN! AUSGABEN GESTRICHEN"}},
                       {37, {"DIESES SPIEL WAR SCHON ZU ENDE"}},
                       {38, {"ZU WENIG PLATZ AUF DER PLATTE"}},
                       {39, {"UNGUELTIGER NAME"}},
                       {40, {"SPIELSTAND BESCHAEDIGT"}},
                       {41, {"SPIEL WIRD GERADE GESPIELT"}},
                       {49, {"KEIN UMLAUT"}}},
                      3, 2);
}

// The number of a value in the file's value block.
int NumberOf(Real ValueBlock::*value) {
    static const ValueBlock block{};
    int k = 1;
    // Addresses are compared, not values. The match is the loop's only end, so the member must be
    // one that block[k] reaches for some k from 1 up.
    while (&block[k] != &(block.*value))
        ++k;
    return k;
}

// Lays out the lines in the order value block, age classes, prices, indicators, indicator names,
// with a heading line before each part but the first.
std::string ScenarioFile(const ScenarioChoice& c) {
    // A dry village of 100 km2 with half of it green; the other values are 0.
    using V = ValueBlock;
    const std::pair<Real V::*, double> given[] = {
        {&V::rainfall, 20},
        {&V::vegetationArea, 50},
        {&V::vegetationAreaMax, 80},
        {&V::landArea, 100},
        {&V::groundwaterPercent, 50},
        {&V::wellCount, 5},
        {&V::herdSize, 500},
        {&V::predators, 100},
        {&V::capital, c.capital},
        {&V::healthCarePercent, c.healthCarePercent},
        {&V::meatStock, 100},
        {&V::birthRateBase, 0.1},
        {&V::predatorGrowthRate, 0.1},
        {&V::predatorKillRate, 0.5},
        {&V::slaughterRate, 0.1},
        {&V::fieldArea, 5},
        {&V::harvest, 10000},
        {&V::fieldWellCount, 2},
        {&V::grainStock, 200},
        {&V::meatShare, 0.2},
        {&V::priceLevel, 1000},
        {&V::groundwaterLossRate, 0.05},
        {&V::rainfallBase, 20},
        {&V::fodderPerArea, 10000},
        {&V::meatShareTarget, 0.2},
    };
    // Index 0 stays unused, so that the numbers from NumberOf, which begin at 1, serve as indices
    // directly.
    double values[ValueBlock::kCount + 1] = {};
    for (const auto& [value, x] : given)
        values[NumberOf(value)] = x;
    std::vector<std::string> lines;
    for (int i = 1; i <= ValueBlock::kCount; ++i) {
        std::ostringstream text;
        // The stream's default six significant digits write 0.05 and 100000 in full, but a capital
        // of -2000000 as -2e+06.
        text << values[i];
        lines.push_back(text.str());
    }
    lines.push_back("-- age classes");
    for (int n : c.ageClasses)
        lines.push_back(std::to_string(n));
    lines.push_back("-- prices");
    for (const char* price : {"100", "80", "20000", "5000", "8000", "3000", "1000", "1", "1", "0.5",
                              "10", "1", "100", "100", "0", "1", "20", "10"}) {
        lines.push_back(price);
    }
    lines.push_back("-- indicators");
    for (const char* index : {"2", "5", "6", "7", "11", "12", "24"})
        lines.push_back(index);
    lines.push_back("-- indicator names");
    // One name for each of the seven indicator numbers above, padded with blanks to ten
    // characters.
    for (const char* name : {"WEIDE     ", "WASSER    ", "BRUNNEN   ", "HERDE     ", "RAUBTIERE ",
                             "KAPITAL   ", "KORN      "}) {
        lines.push_back(name);
    }
    return DosText(lines);
}

} // namespace

// Serves both as input and as expected result. A test copies the lines into an array of ten and
// another looks for year 1 at index 10, so their count must not change.
std::vector<std::string> FixtureProtocolHeader() {
    return {"PROTOKOLL DES DORFES",
            "",
            "    JAHR  LEUTE    HERDE    REGEN    WEIDE    FELD BRUNNEN  KAPITAL   ERNTE",
            "--------------------------------------------------------------------------------",
            "   ", // trailing blanks are kept as read
            "",
            "",
            "",
            "",
            "ENDE DES KOPFES"};
}

// A test calls this again on the same folder to replace the standard village with one of three old
// people.
void WriteFixtureData(const std::filesystem::path& dir, const ScenarioChoice& scenario) {
    WriteBytes(dir / "KESU.MNU", MenuFile());
    WriteBytes(dir / "KESU.TXT", TextFile());
    WriteBytes(dir / "KESU.SPR", MessageFile());
    WriteBytes(dir / "KESU.DAT", ScenarioFile(scenario));
}

} // namespace kesu::test
