#include "kesu/datacheck/needs.h"

#include "kesu/files/message_file.h"
#include "kesu/game/main_menu.h"
#include "kesu/game/status_fields.h"
#include "kesu/game/year_menu.h"
#include "kesu/model/warnings.h"
#include "kesu/planning/dialogue_tables.h"
#include "kesu/planning/planning.h"
#include "kesu/reports/chart_cells.h"
#include "kesu/reports/reports.h"
#include "kesu/screen/windows.h"

#include <algorithm>
#include <iterator>

namespace kesu::datacheck {
namespace {

constexpr int kColumns = kWindowA.columns();

const MenuTable* const kMenus[] = {&kMainMenu, &kYearMenu, &kReportsMenu, &kPlanningMenu,
                                   &kPrintMenu};

// A value field at pixel (x, y) of window A, n cells wide. Clearing it also
// clears the first pixel column of the next cell, so a label character there
// would lose a stroke: that cell counts as drawn on too.
CellRun field(int x, int y, int n, std::string what) {
    int column = x / 8;
    int count = n + 1;
    if (column + count > kColumns) count = kColumns - column;
    return {y / 8, column, count, std::move(what)};
}

// Every cell touched by a drawing that spans pixels (x0, y0) to (x1, y1).
std::vector<CellRun> area(int x0, int y0, int x1, int y1, const std::string& what) {
    std::vector<CellRun> cells;
    int last = std::min(y1 / 8, kWindowA.rows() - 1);
    for (int row = y0 / 8; row <= last; ++row)
        cells.push_back({row, x0 / 8, x1 / 8 - x0 / 8 + 1, what});
    return cells;
}

void add(std::vector<CellRun>& to, const std::vector<CellRun>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The cells of a dialogue screen's value fields and label rows, from the
// table the dialogue draws from.
std::vector<CellRun> dialogueCells(const DialogueScreen& screen) {
    std::vector<CellRun> c;
    for (std::size_t i = 0; i < screen.fields.size(); ++i) {
        const ValueField& f = screen.fields[i];
        c.push_back(field(f.x, f.y, f.width, "value of field " + std::to_string(i + 1)));
    }
    for (const LabelCells& l : screen.labels)
        c.push_back(field(l.x, l.y, l.width, "label text"));
    return c;
}

std::vector<CellRun> statusCells() {
    std::vector<CellRun> c{field(8 * kStatusYearColumn, 0, kStatusYearWidth, "year")};
    for (const StatusField& f : kStatusFields) {
        c.push_back(field(8 * f.previousColumn, 8 * f.row, f.width, "value of the year before"));
        c.push_back(field(8 * f.currentColumn, 8 * f.row, f.width, "value of this year"));
    }
    // The year's shortage warning; the whole rows stay free, so that no label
    // stands beside the part of the warning that reaches row 20.
    c.push_back({kShortageWarningRow, 0, kColumns, "shortage warning"});
    c.push_back({kShortageWarningRow + 1, 0, kColumns, "shortage warning"});
    return c;
}

// The cells of a chart, from the tables the charts draw from.
std::vector<CellRun> cellsOfChart(const charts::ChartCells& chart) {
    std::vector<CellRun> c{
        field(chart.yearLabel.x, chart.yearLabel.y, chart.yearLabel.cells, chart.yearLabel.what)};
    for (const charts::ChartField& f : chart.fields)
        c.push_back(field(f.x, f.y, f.cells, f.what));
    for (const charts::ChartArea& a : chart.areas)
        add(c, area(a.left, a.top, a.right, a.bottom, a.what));
    return c;
}

// The charts and the dialogue screens come from the tables they draw from.
std::vector<BlockNeed> withScreens(std::vector<BlockNeed> needs) {
    for (const MenuTable* menu : kMenus) {
        needs.push_back({menu->textBlockNumber, menu->name, {}});
        needs.push_back({menu->helpBlock, std::string(menu->name) + " help", {}});
        for (int page : menu->moreHelp)
            needs.push_back({page, std::string(menu->name) + " help, a further page", {}});
    }
    for (const charts::ChartCells& chart : charts::kChartCells) {
        needs.push_back({chart.block, chart.chart, cellsOfChart(chart)});
        needs.push_back({chart.help, std::string(chart.chart) + " help", {}});
    }
    for (const DialogueScreen& screen : kDialogueScreens) {
        needs.push_back({screen.textBlockNumber, screen.name, dialogueCells(screen)});
        needs.push_back({screen.helpBlock, std::string(screen.name) + " help", {}});
    }
    std::sort(needs.begin(), needs.end(),
              [](const BlockNeed& a, const BlockNeed& b) { return a.number < b.number; });
    return needs;
}

// The menus offer their items, and every prompt leaves room for the
// entry, as the tables the screens run from say.
std::vector<MenuNeed> withScreenMenus(std::vector<MenuNeed> needs) {
    for (const MenuTable* menu : kMenus)
        needs.push_back({menu->menu, static_cast<int>(menu->items.size()), menu->name});
    for (const charts::ChartCells& chart : charts::kChartCells)
        needs.push_back({chart.block, charts::kChartMenuItems, chart.chart});
    for (const DialogueScreen& screen : kDialogueScreens)
        needs.push_back({screen.menu, static_cast<int>(screen.items.size()), screen.name});
    std::sort(needs.begin(), needs.end(),
              [](const MenuNeed& a, const MenuNeed& b) { return a.number < b.number; });
    return needs;
}

// Only a data set in another language has these: the status screen's shortage
// warnings, in the model's order, on the one row it gives them.
constexpr const char* kWarningRoles[] = {"warning: too little diesel",
                                         "warning: too little heating",
                                         "warning: too little water for the fields",
                                         "warning: too little water for the pasture",
                                         "warning: too little meat",
                                         "warning: people starved",
                                         "warning: debts"};
static_assert(std::size(kWarningRoles) == std::size(kWarnings));

std::vector<MessageNeed> withPrompts(std::vector<MessageNeed> needs) {
    for (std::size_t i = 0; i < std::size(kWarningRoles); ++i)
        needs.push_back({kFirstWarningMessage + static_cast<int>(i), kWarningRoles[i], 0, true,
                         kShortageWarningFirstRowWidth, true});
    for (const ShownMessage& shown : kShownMessages)
        needs.push_back({shown.message, shown.what});
    needs.push_back({kNameCharacterMessage.message, kNameCharacterMessage.what, 0, true});
    for (const ShownMessage& notice : {kPrintedNotice, kNotPrintedNotice})
        needs.push_back({notice.message, notice.what, 0, true,
                         static_cast<int>(kMessageLineLength), false, true});
    for (const Prompt& prompt : kShellPrompts)
        needs.push_back({prompt.message, prompt.what, prompt.width, prompt.oneLine});
    for (const DialogueScreen& screen : kDialogueScreens)
        for (const DialogueItem& item : screen.items)
            if (item.kind == DialogueItem::Kind::NumberEntry)
                needs.push_back({item.message, item.what, item.width});
    std::sort(needs.begin(), needs.end(),
              [](const MessageNeed& a, const MessageNeed& b) { return a.number < b.number; });
    needs.erase(std::unique(needs.begin(), needs.end(),
                            [](const MessageNeed& a, const MessageNeed& b) {
                                return a.number == b.number;
                            }),
                needs.end());
    return needs;
}

} // namespace

const std::vector<MenuNeed>& menuNeeds() {
    static const std::vector<MenuNeed> needs =
        withScreenMenus({{kIntroductionScreen, 0, "introduction"}});
    return needs;
}

const std::vector<BlockNeed>& blockNeeds() {
    static const std::vector<BlockNeed> needs = withScreens({
        {kIntroductionScreen, "introduction", {}},
        {kStatusBlock, "status screen", statusCells()},
        {351, "page kept in the file", {}},
        {352, "page kept in the file", {}},
        {353, "page kept in the file", {}},
        {charts::kChartWordsBlock, "words of the charts' summaries", {}},
    });
    return needs;
}

const std::vector<MessageNeed>& messageNeeds() {
    static const std::vector<MessageNeed> needs = withPrompts({
        {kWellsToBuildLabel, "label of wells to build", 0, false, kWellChangeLabels[0].width},
        {kWellsToCloseLabel, "label of wells to close", 0, false, kWellChangeLabels[0].width},
    });
    return needs;
}

} // namespace kesu::datacheck
