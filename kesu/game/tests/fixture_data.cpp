#include "fixture_data.h"

#include "tests/support/support.h"

#include <fstream>
#include <sstream>

namespace kesu::test {

namespace {

using testsupport::WriteBytes;

// A record of `count` lines after its header, padded with empty lines.
void AddRecord(std::vector<std::string>& lines, const std::string& header,
               std::vector<std::string> body, std::size_t count) {
    lines.push_back(header);
    body.resize(count);
    lines.insert(lines.end(), body.begin(), body.end());
}

std::string Header(int number, int width) {
    std::string digits = std::to_string(number);
    return "_" + std::string(width - digits.size(), '0') + digits;
}

std::string MenuFile() {
    std::vector<std::string> lines{"Menus of the shell's tests"};
    AddRecord(lines, Header(1, 6), {}, 10);
    AddRecord(lines, Header(2, 6), {"NEU", "LADEN", "SPIELE", "INFO", "ENDE"}, 10);
    AddRecord(lines, Header(3, 6),
              {"STATUS", "BERICHT", "PLANUNG", "JAHR", "DRUCK", "HILFE", "ENDE"}, 10);
    AddRecord(lines, Header(35, 6), {"PROTOK", "GRAFIK", "BEIDES", "HILFE", "ZURUECK"}, 10);
    return DosLines(lines);
}

std::string TextFile() {
    std::vector<std::string> lines{"Text blocks of the shell's tests"};
    AddRecord(lines, Header(1, 6), {"EINFUEHRUNG"}, 21);
    AddRecord(lines, Header(2, 6), {"HAUPTMENUE"}, 21);
    AddRecord(lines, Header(3, 6), {"JAHRESMENUE"}, 21);
    AddRecord(lines, Header(23, 6), {"INFORMATION"}, 21);
    AddRecord(lines, Header(31, 6),
              {"STATUS IM JAHR", "", "", "", "EINWOHNER", "GEBURTEN", "TODE", "HERDE", "REGEN",
               "ERNTE", "ERTRAG", "KAPITAL", "BRUNNEN", "WEIDE", "TRAKTOREN", "FLEISCHL",
               "KORNLAGER", "PUMPEN"},
              21);
    AddRecord(lines, Header(35, 6), {"DRUCKMENUE"}, 21);
    AddRecord(lines, Header(36, 6), {"HILFE JAHR"}, 21);
    AddRecord(lines, Header(354, 6), {"HILFE DRUCK"}, 21);
    AddRecord(lines, Header(900, 6), FixtureProtocolHeader(), 10);
    return DosLines(lines);
}

std::string MessageFile() {
    std::vector<std::string> lines{"Messages of the shell's tests"};
    auto message = [&](int n, const std::string& line1, const std::string& line2 = "") {
        AddRecord(lines, Header(n, 3), {line1, line2}, 2);
    };
    message(1, "J");
    message(2, "WAHL:");
    message(3, "WEITER MIT LEERTASTE");
    message(4, "SPIEL SICHERN UND ENDE? (J/N)");
    message(5, "WIRKLICH? (J/N)");
    message(6, "NAME DES NEUEN SPIELS:");
    message(7, "ZUGRIFF VERWEIGERT");
    message(8, "NAME DES SPIELSTANDS:");
    message(9, "SPIEL NICHT GEFUNDEN");
    message(13, "ENDE: ZU WENIG EINWOHNER");
    message(15, "ENDE: ZU VIELE SCHULDEN");
    message(17, "SPIEL GIBT ES SCHON.", "UEBERSCHREIBEN? (J/N)");
    message(23, "START MIT LEERTASTE");
    message(36, "SCHULDEN! AUSGABEN GESTRICHEN");
    message(37, "DIESES SPIEL WAR SCHON ZU ENDE");
    message(38, "ZU WENIG PLATZ AUF DER PLATTE");
    message(39, "UNGUELTIGER NAME");
    message(40, "SPIELSTAND BESCHAEDIGT");
    message(41, "SPIEL WIRD GERADE GESPIELT");
    return DosLines(lines);
}

std::string ScenarioFile(const ScenarioChoice& c) {
    // values 1..53: a dry village of 100 km2 with half of it green.
    double values[54] = {};
    values[1] = 20;   // rainfall
    values[2] = 50;   // vegetationArea
    values[3] = 80;   // vegetationAreaMax
    values[4] = 100;  // landArea
    values[5] = 50;   // groundwaterPercent
    values[6] = 5;    // wellCount
    values[7] = 500;  // herdSize
    values[11] = 100; // predators
    values[12] = c.capital;
    values[14] = c.healthCarePercent;
    values[15] = 100;   // meatStock
    values[17] = 0.1;   // birthRateBase
    values[18] = 0.1;   // predatorGrowthRate
    values[19] = 0.5;   // predatorKillRate
    values[20] = 0.1;   // slaughterRate
    values[21] = 5;     // fieldArea
    values[22] = 10000; // harvest
    values[23] = 2;     // fieldWellCount
    values[24] = 200;   // grainStock
    values[25] = 0.2;   // meatShare
    values[42] = 1000;  // priceLevel
    values[44] = 0.05;  // groundwaterLossRate
    values[45] = 20;    // rainfallBase
    values[46] = 10000; // fodderPerArea
    values[49] = 0.2;   // meatShareTarget
    std::vector<std::string> lines;
    for (int i = 1; i <= 53; ++i) {
        std::ostringstream text;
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
    for (const char* name : {"WEIDE     ", "WASSER    ", "BRUNNEN   ", "HERDE     ", "RAUBTIERE ",
                             "KAPITAL   ", "KORN      "}) {
        lines.push_back(name);
    }
    return DosLines(lines);
}

} // namespace

std::string DosLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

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

void WriteFixtureData(const std::filesystem::path& dir, const ScenarioChoice& scenario) {
    WriteBytes(dir / "KESU.MNU", MenuFile());
    WriteBytes(dir / "KESU.TXT", TextFile());
    WriteBytes(dir / "KESU.SPR", MessageFile());
    WriteBytes(dir / "KESU.DAT", ScenarioFile(scenario));
}

} // namespace kesu::test
