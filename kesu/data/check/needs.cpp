/*
 * Describes what the game's numbered menus, text blocks and messages are, and which character
 * cells of each screen are drawn on by the program. Screen positions are given in pixels; field
 * and area turn them into runs of 8 by 8 pixel cells, one function per screen gathers these runs,
 * and blockNeeds attaches them to the block of that screen. The public functions return references
 * to constant tables that are built on the first call and live until the program ends, so they can
 * be called in any order. The positions have to follow the places where the screens really draw.
 */
#include "kesu/data/check/needs.h"

namespace kesu::datacheck {
namespace {

// Counted in cells of 8 pixels, so the window is 256 pixels across and its columns run from 0 to
// 31.
constexpr int kColumns = 32; // window A

// A value field at pixel (x, y) of window A, n cells wide. Clearing it also
// clears the first pixel column of the next cell, so a label character there
// would lose a stroke: that cell counts as drawn on too.
Cells field(int x, int y, int n, std::string what) {
    // The division gives the cell holding the pixel: x 176 lies in column 22. x must stay below
    // 256, or the limit below would leave a count of zero or less.
    int column = x / 8;
    int count = n + 1;
    // A field that ends at the right edge has no next cell to harm. At x 216 with 5 cells, column
    // 27 plus 6 makes 33, so the count falls back to 5; with 4 cells the sum is exactly 32 and the
    // extra cell stays.
    if (column + count > kColumns) count = kColumns - column;
    return {y / 8, column, count, std::move(what)};
}

// Every cell touched by a drawing that spans pixels (x0, y0) to (x1, y1).
std::vector<Cells> area(int x0, int y0, int x1, int y1, const std::string& what) {
    // One entry per row is needed because a Cells value describes a run within a single row.
    std::vector<Cells> cells;
    // Row 20 is the lowest row kept. The age class bars reach pixel 168, which would be row 21,
    // and so are cut to rows 17 to 20. Columns are not limited here: callers must keep x1 at 255
    // or less.
    int last = y1 / 8 > 20 ? 20 : y1 / 8;
    // Both end cells count as touched, hence the + 1: x from 39 to 237 covers columns 4 to 29,
    // which is 26 cells, and the legend square from 24 to 31 still gets one.
    for (int row = y0 / 8; row <= last; ++row)
        cells.push_back({row, x0 / 8, x1 / 8 - x0 / 8 + 1, what});
    return cells;
}

// Appends copies and keeps the order. The two arguments must be different vectors, since a vector
// cannot insert a range of itself.
void add(std::vector<Cells>& to, const std::vector<Cells>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The cells left out here are what remains for labels: columns 0 to 18 on an ordinary row, but
// only 0 to 15 on row 11, where the wider capital begins.
std::vector<Cells> statusCells() {
    std::vector<Cells> c{field(176, 0, 3, "year")};
    for (int row = 4; row <= 17; ++row) {
        // The capital takes 8 cells instead of 5, so both its fields start further left. The extra
        // cell of the first one is column 24, where the second begins; the overlap does no harm,
        // as both are drawn on anyway.
        if (row == 11) {
            c.push_back(field(128, 88, 8, "capital of the year before"));
            c.push_back(field(192, 88, 8, "capital"));
        } else {
            c.push_back(field(152, 8 * row, 5, "value of the year before"));
            c.push_back(field(216, 8 * row, 5, "value of this year"));
        }
    }
    // The year's shortage warning: 32 characters on row 19, the rest on row 20.
    c.push_back({19, 0, 32, "shortage warning"});
    c.push_back({20, 0, 32, "shortage warning"});
    return c;
}

std::vector<Cells> grainCells() {
    return {field(216, 24, 4, "grain purchase price"),
            field(216, 32, 4, "grain sale price"),
            field(184, 48, 7, "grain in store"),
            field(96, 80, 5, "harvest before"),
            field(160, 80, 5, "harvest"),
            field(96, 88, 5, "purchase before"),
            field(96, 96, 5, "sale before"),
            field(160, 88, 5, "purchase"),
            field(160, 96, 5, "sale")};
}

std::vector<Cells> herdCells() {
    std::vector<Cells> c{field(184, 16, 8, "animal purchase price"),
                         field(184, 24, 8, "animal sale price"),
                         field(184, 48, 8, "predator control price")};
    // Steps of 8 pixels are steps of one row: 104 to 136 gives the five rows 13 to 17.
    for (int y = 104; y <= 136; y += 8) {
        c.push_back(field(112, y, 5, "value before"));
        c.push_back(field(168, y, 5, "current value"));
    }
    return c;
}

// The two label lines are themselves drawn by the program. Their width of 23 matches the 23 given
// for messages 19 and 21 in messageNeeds, so change these together.
std::vector<Cells> wellCells() {
    return {field(184, 16, 8, "well price"),
            field(184, 40, 8, "closing price"),
            field(208, 64, 5, "wells"),
            field(0, 80, 23, "planned change, first label line"),
            field(0, 88, 23, "planned change, second label line"),
            field(208, 88, 5, "planned change")};
}

std::vector<Cells> peopleCells() {
    return {field(184, 24, 8, "family-planning price"),  field(184, 48, 8, "health-care price"),
            field(104, 96, 6, "family planning before"), field(168, 96, 6, "family planning"),
            field(104, 112, 6, "health care before"),    field(168, 112, 6, "health care")};
}

std::vector<Cells> equipmentCells() {
    return {field(112, 72, 6, "motor pump price"), field(120, 80, 5, "diesel price"),
            field(120, 112, 4, "motor pumps"),     field(176, 112, 4, "motor pump order"),
            field(96, 120, 7, "diesel in store"),  field(152, 120, 7, "diesel order")};
}

std::vector<Cells> fieldEquipmentCells() {
    return {field(136, 48, 5, "grain in store"),
            field(128, 72, 6, "tractor price"),
            field(128, 80, 6, "grain store unit price"),
            field(120, 88, 7, "conversion price"),
            field(152, 104, 3, "fertilizer price"),
            field(120, 128, 4, "tractors"),
            field(192, 128, 4, "tractor order"),
            field(120, 136, 4, "grain store units"),
            field(192, 136, 4, "grain store unit order"),
            field(120, 144, 4, "converted grain store units"),
            field(192, 144, 4, "conversion order"),
            field(128, 152, 3, "fertilizer before"),
            field(200, 152, 3, "fertilizer")};
}

std::vector<Cells> meatCells() {
    return {field(152, 48, 5, "meat in store"),
            field(128, 72, 6, "meat sale price"),
            field(128, 80, 6, "meat store unit price"),
            field(128, 88, 6, "conversion price"),
            field(136, 128, 4, "meat sales before"),
            field(200, 128, 4, "meat sales"),
            field(136, 136, 4, "meat store units"),
            field(200, 136, 4, "meat store unit order"),
            field(136, 144, 4, "converted meat store units"),
            field(200, 144, 4, "conversion order")};
}

// A pie of radius 35 around (cx, cy); its height depends on the aspect
// correction, so the whole square of the radius is kept free.
std::vector<Cells> pie(int cx, int cy, const std::string& what) {
    // For the centre (40, 48) this is x 5 to 75 and y 13 to 83, that is columns 0 to 9 on rows 1
    // to 10. The lower pie at y 128 takes rows 11 to 20, so the two just fit without sharing a
    // row.
    return area(cx - 35, cy - 35, cx + 35, cy + 35, what);
}

std::vector<Cells> landUseCells() {
    std::vector<Cells> c{field(208, 0, 3, "year")};
    add(c, pie(40, 48, "upper pie"));
    add(c, pie(40, 128, "lower pie"));
    for (int y : {40, 48, 56, 64, 104, 112, 120})
        c.push_back(field(184, y, 4, "area or share"));
    return c;
}

std::vector<Cells> climateCells() {
    std::vector<Cells> c{field(208, 0, 3, "year")};
    add(c, area(23, 24, 224, 136, "bars and axes"));
    add(c, area(24, 152, 31, 159, "legend square"));
    c.push_back(field(128, 152, 1, "legend line"));
    return c;
}

std::vector<Cells> herdChartCells() {
    std::vector<Cells> c{field(208, 0, 3, "year")};
    add(c, area(39, 24, 237, 139, "bars and axes"));
    return c;
}

// The age class figures fill columns 8 to 12, directly left of the bars in columns 13 to 19, so no
// label fits between them.
std::vector<Cells> populationCells() {
    std::vector<Cells> c{field(208, 0, 3, "year")};
    add(c, area(39, 8, 230, 75, "bars and axes"));
    add(c, area(104, 136, 152, 168, "age class bars"));
    for (int y = 136; y <= 160; y += 8) {
        c.push_back(field(64, y, 4, "age class"));
        c.push_back(field(168, y, 4, "age class share"));
    }
    c.push_back(field(224, 152, 4, "inhabitants"));
    return c;
}

std::vector<Cells> developmentCells() {
    std::vector<Cells> c{field(216, 0, 3, "year")};
    add(c, area(8, 16, 250, 113, "lines and axes"));
    for (int y : {144, 152, 160}) {
        c.push_back(field(0, y, 3, "legend line"));
        c.push_back(field(152, y, 4, "full-scale value"));
    }
    return c;
}

} // namespace

// Each number here also stands in blockNeeds with the same description; a menu that is added or
// renamed has to be changed in both tables.
const std::vector<MenuNeed>& menuNeeds() {
    static const std::vector<MenuNeed> needs = {
        {1, 0, "introduction"},
        {2, 5, "main menu"},
        {3, 7, "year menu"},
        {32, 7, "reports menu"},
        {33, 7, "planning menu"},
        {35, 5, "print menu"},
        {321, 3, "land-use chart"},
        {322, 3, "rainfall chart"},
        {323, 3, "herd chart"},
        {324, 3, "population chart"},
        {325, 3, "development chart"},
        {331, 4, "grain dialogue"},
        {332, 6, "herd dialogue"},
        {333, 4, "well dialogue"},
        {334, 4, "family planning and health care dialogue"},
        {335, 6, "equipment dialogue"},
        {3351, 6, "field equipment dialogue"},
        {3352, 5, "meat dialogue"},
    };
    return needs;
}

// An empty list means that nothing is drawn over the text, as on the help pages. The status
// screen, 31, has cells although it is no entry of menuNeeds.
const std::vector<BlockNeed>& blockNeeds() {
    static const std::vector<BlockNeed> needs = {
        {1, "introduction", {}},
        {2, "main menu", {}},
        {3, "year menu", {}},
        {23, "information text", {}},
        {31, "status screen", statusCells()},
        {32, "reports menu", {}},
        {33, "planning menu", {}},
        {34, "page kept in the file", {}},
        {35, "print menu", {}},
        {36, "year menu help", {}},
        {321, "land-use chart", landUseCells()},
        {322, "rainfall chart", climateCells()},
        {323, "herd chart", herdChartCells()},
        {324, "population chart", populationCells()},
        {325, "development chart", developmentCells()},
        {326, "reports help", {}},
        {331, "grain dialogue", grainCells()},
        {332, "herd dialogue", herdCells()},
        {333, "well dialogue", wellCells()},
        {334, "family planning and health care dialogue", peopleCells()},
        {335, "equipment dialogue", equipmentCells()},
        {336, "planning help", {}},
        {351, "page kept in the file", {}},
        {352, "page kept in the file", {}},
        {353, "page kept in the file", {}},
        {354, "print help", {}},
        {3212, "land-use chart help", {}},
        {3222, "rainfall chart help", {}},
        {3232, "herd chart help", {}},
        {3242, "population chart help", {}},
        {3252, "development chart help", {}},
        {3313, "grain help", {}},
        {3325, "herd help", {}},
        {3333, "well help", {}},
        {3343, "family planning and health care help", {}},
        {3351, "field equipment dialogue", fieldEquipmentCells()},
        {3352, "meat dialogue", meatCells()},
        {3357, "equipment help", {}},
        {3358, "field equipment help", {}},
        {3359, "meat help", {}},
    };
    return needs;
}

// The numbers run from 1 to 40 without a gap. Values left out at the end of an entry take the
// defaults of MessageNeed, which is why messages 19 and 21 must spell out 0 and false to reach
// their last value.
const std::vector<MessageNeed>& messageNeeds() {
    static const std::vector<MessageNeed> needs = {
        {1, "yes letter"},
        {2, "menu prompt", 1},
        {3, "wait for the space bar"},
        {4, "save and leave question", 1},
        {5, "confirmation", 1, true},
        {6, "name of a new game", 8},
        {7, "saved game locked"},
        {8, "name of a saved game", 8},
        {9, "saved game not found"},
        {10, "grain purchase", 5},
        {11, "refusal"},
        {12, "grain sale", 5},
        {13, "end: too few inhabitants"},
        {14, "animal purchase", 5},
        {15, "end: debt"},
        {16, "animal sale", 5},
        {17, "overwrite question", 1},
        {18, "slaughter rate", 5},
        {19, "label of wells to build", 0, false, 23},
        {20, "predator control", 5},
        {21, "label of wells to close", 0, false, 23},
        {22, "wells to build", 5},
        {23, "introduction prompt"},
        {24, "family planning", 5},
        {25, "wells to close", 5},
        {26, "health care", 5},
        {27, "tractors", 4},
        {28, "grain store units", 4},
        {29, "meat store units", 4},
        {30, "motor pumps", 4},
        {31, "diesel order", 7},
        {32, "grain store conversion", 4},
        {33, "meat store conversion", 4},
        {34, "fertilizer", 3},
        {35, "meat sales", 4},
        {36, "debt alarm"},
        {37, "ended game resumed"},
        {38, "too little disk space"},
        {39, "refused game name"},
        {40, "unreadable saved game"},
    };
    return needs;
}

// Nine fields, as many as kesu-balancecheck demands of a year line. The starts lie 9 apart and
// each end is 7 further on: the fourth starts at 1 + 3 * 9 = 28 and ends at 35, the last ends at
// 80.
const std::vector<Span>& protocolFields() {
    static const std::vector<Span> fields = {{1, 8},   {10, 17}, {19, 26}, {28, 35}, {37, 44},
                                             {46, 53}, {55, 62}, {64, 71}, {73, 80}};
    return fields;
}

} // namespace kesu::datacheck
