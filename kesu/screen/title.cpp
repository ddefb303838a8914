#include "kesu/screen/title.h"

#include "platform/console.h"
#include "platform/machine.h"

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

// The logo: a well with its winch under a roof, fields and a hut beside it.
// Code page 437 box drawing, spelled with these stand-ins:
//   - = 196, | = 179, + = 197, / = 218 (top left), \ = 191 (top right),
//   L = 192, J = 217, T = 194, ^ = 193, # = 177, = = 205, H = 186.
constexpr std::array<std::string_view, 9> kLogo = {
    "           /----------\\                     ",
    "          /T----------T\\     /----\\         ",
    "           |    ==    |      | /\\ |         ",
    "           |   /--\\   |      | LJ |         ",
    "           |   |##|   |    ##^----^##       ",
    "          /^---^--^---^\\   ##########       ",
    "          H            H  ############      ",
    "          L============J ##############     ",
    "   ######################################   ",
};

constexpr std::string_view kLine17 = "Ein Planspiel um Wasser, Weide und Ernte";
constexpr std::string_view kLine18 = "f\x81r Schule, Verein und Zuhause";
constexpr std::array<std::string_view, 3> kCredits = {
    "Idee und Modell:  Arbeitskreis Dorfplanspiel",
    "Neufassung:       Gruppe Dorfsimulation, 2026",
    "Frei f\x81r Unterricht und Fortbildung",
};

char LogoChar(char c) {
    switch (c) {
    case '-':
        return kBoxHorizontal;
    case '|':
        return kBoxVertical;
    case '+':
        return static_cast<char>(197);
    case '/':
        return static_cast<char>(218);
    case '\\':
        return static_cast<char>(191);
    case 'L':
        return static_cast<char>(192);
    case 'J':
        return static_cast<char>(217);
    case 'T':
        return static_cast<char>(194);
    case '^':
        return static_cast<char>(193);
    case '#':
        return static_cast<char>(177);
    case '=':
        return static_cast<char>(205);
    case 'H':
        return static_cast<char>(186);
    default:
        return c;
    }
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
void Place(std::string& row, int column, std::string_view text) {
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

    Place(rows[2], 14, SpacedTitle());
    Place(rows[3], 35, "Version 2");
    const std::string rule(kBoxInside, kBoxHorizontal);
    Place(rows[4], kBoxLeft, static_cast<char>(218) + rule + static_cast<char>(191));
    Place(rows[18], kBoxLeft, static_cast<char>(192) + rule + static_cast<char>(217));
    for (int r = 6; r <= 18; ++r) {
        Place(rows[r - 1], kBoxLeft, std::string(1, kBoxVertical));
        Place(rows[r - 1], kBoxRight, std::string(1, kBoxVertical));
    }
    for (std::size_t i = 0; i < kLogo.size(); ++i) {
        std::string line(kLogo[i].substr(0, kBoxInside));
        for (char& c : line)
            c = LogoChar(c);
        Place(rows[6 + i], kBoxLeft + 1, line);
    }
    Place(rows[16], kBoxLeft + 1, Centred(kLine17));
    Place(rows[17], kBoxLeft + 1, Centred(kLine18));
    for (std::size_t i = 0; i < kCredits.size(); ++i)
        Place(rows[20 + i], 14, kCredits[i]);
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
