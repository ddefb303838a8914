#include "kesu/screen/title.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/machine.h"

#include <optional>
#include <stdexcept>
#include <string_view>

namespace kesu {

namespace {

constexpr char kFullBlock = static_cast<char>(219);
constexpr char kUpperHalf = static_cast<char>(223);
constexpr char kLowerHalf = static_cast<char>(220);
constexpr char kBoxVertical = static_cast<char>(179);
constexpr char kBoxHorizontal = static_cast<char>(196);

constexpr int kWidth = 80;
constexpr int kBoxLeft = 18, kBoxRight = 63; // columns of the box's sides
constexpr int kBoxInside = kBoxRight - kBoxLeft - 1;

// The title: letters one blank apart, words three.
constexpr std::string_view kTitle = "DORF IM TROCKENLAND";

// The logo, rows 7 to 15 inside the box: a well under its roof, a hut and the
// sun over the dry land. Written as UTF-8 here, shown in code page 437.
// clang-format off
constexpr std::array<std::string_view, 9> kLogo = {
    "        ▄▄▄▄▄▄▄▄▄▄▄▄              ░▒▓▒░",
    "      ▄▀            ▀▄            ▒▓█▓▒",
    "        ║  ┌────┐  ║              ░▒▓▒░",
    "        ║  │ ┌┐ │  ║         ▄▀▀▀▀▀▀▄",
    "        ║  └─┤├─┘  ║       ▄▀        ▀▄",
    "        ║    ││    ║       █  ┌─┐     █",
    "    ╔═══╩════╧╧════╩═══╗   █  └─┘  ▐▌ █",
    "    ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║   █       ▐▌ █",
    "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
};
// clang-format on

constexpr std::string_view kLine17 = "Ein Planspiel um Wasser, Weide und Ernte";
constexpr std::string_view kLine18 = "für Schule, Verein und Zuhause";
constexpr std::array<std::string_view, 3> kCredits = {
    "Idee und Modell:  Arbeitskreis Dorfplanspiel",
    "Neufassung:       Gruppe Dorfsimulation, 2026",
    "Frei für Unterricht und Fortbildung",
};

// UTF-8 text of this file in code page 437; every character here has a code.
std::string Cp437(std::string_view utf8) {
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> c = platform::decodeUtf8(utf8, pos);
        const std::optional<std::uint8_t> code = c ? platform::unicodeToCp437(*c) : std::nullopt;
        if (!code) throw std::logic_error("title page text without a code page 437 character");
        out.push_back(static_cast<char>(*code));
    }
    return out;
}

std::string SpacedTitle() {
    std::string out;
    for (std::size_t i = 0; i < kTitle.size(); ++i) {
        if (i > 0) out += kTitle[i] == ' ' || kTitle[i - 1] == ' ' ? "" : " ";
        out += kTitle[i] == ' ' ? std::string(3, ' ') : std::string(1, kTitle[i]);
    }
    return out;
}

// Puts text into a row at a 1-based column.
void PutText(std::string& row, int column, std::string_view text) {
    row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
}

std::string Centred(std::string_view text) {
    std::string inside(kBoxInside, ' ');
    inside.replace((kBoxInside - text.size()) / 2, text.size(), text);
    return inside;
}

} // namespace

std::array<std::string, 25> TitlePageRows() {
    std::array<std::string, 25> rows;
    rows[0] = kFullBlock + std::string(kWidth - 2, kUpperHalf) + kFullBlock;
    rows[24] = kFullBlock + std::string(kWidth - 2, kLowerHalf) + kFullBlock;
    for (int r = 2; r <= 24; ++r)
        rows[r - 1] = kFullBlock + std::string(kWidth - 2, ' ') + kFullBlock;

    PutText(rows[2], 14, SpacedTitle());
    PutText(rows[3], 35, "Version 2");
    const std::string rule(kBoxInside, kBoxHorizontal);
    PutText(rows[4], kBoxLeft, static_cast<char>(218) + rule + static_cast<char>(191));
    PutText(rows[18], kBoxLeft, static_cast<char>(192) + rule + static_cast<char>(217));
    for (int r = 6; r <= 18; ++r) {
        PutText(rows[r - 1], kBoxLeft, std::string(1, kBoxVertical));
        PutText(rows[r - 1], kBoxRight, std::string(1, kBoxVertical));
    }
    for (std::size_t i = 0; i < kLogo.size(); ++i)
        PutText(rows[6 + i], kBoxLeft + 1, Cp437(kLogo[i]));
    PutText(rows[16], kBoxLeft + 1, Centred(Cp437(kLine17)));
    PutText(rows[17], kBoxLeft + 1, Centred(Cp437(kLine18)));
    for (std::size_t i = 0; i < kCredits.size(); ++i)
        PutText(rows[20 + i], 14, Cp437(kCredits[i]));
    return rows;
}

void ShowTitleScreen() {
    platform::Machine& m = platform::machine();
    platform::TextConsole& console = m.console();
    const std::array<std::string, 25> rows = TitlePageRows();
    console.setColours(platform::kTextWhite, platform::kTextBlue);
    console.clear();
    // Writing the last cell of row 25 scrolls the screen by one line; the
    // line inserted at row 1 moves the bottom border back, and rows 1 to 24
    // then end exactly at column 80 without a scroll.
    console.locate(25, 1);
    console.write(rows[24]);
    console.locate(1, 1);
    console.insertLine(1);
    for (int r = 0; r < 24; ++r)
        console.write(rows[r]);
    m.present();
    m.delay(kTitlePauseMs);
}

} // namespace kesu
