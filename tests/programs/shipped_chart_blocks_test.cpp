// The shipped text blocks of the charts leave blank every cell a chart draws
// on, by the tables the charts themselves draw from.
#include "kesu/files/textblock_file.h"
#include "kesu/reports/chart_cells.h"
#include "runtime/dostext.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kesu {
namespace {

using namespace charts;

constexpr int kColumns = 32, kRows = 21;

// The character of a block at (column, row); a blank beyond a line's end.
char CharAt(const TextBlock& block, int column, int row) {
    if (row >= block.count) return ' ';
    const std::string& line = block.lines[static_cast<std::size_t>(row)];
    return column < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(column)] : ' ';
}

void ExpectBlank(const ChartCells& chart, int column0, int column1, int row0, int row1,
                 const char* what) {
    const TextBlock& block = getTextBlock(chart.block);
    for (int row = row0; row <= std::min(row1, kRows - 1); ++row)
        for (int column = column0; column <= std::min(column1, kColumns - 1); ++column)
            EXPECT_EQ(CharAt(block, column, row), ' ')
                << chart.chart << " (block " << chart.block << "): " << what << " at column "
                << column << ", row " << row;
}

// A field also clears the first pixel column of the cell after it.
void ExpectBlank(const ChartCells& chart, const ChartField& f) {
    ExpectBlank(chart, f.x / 8, f.x / 8 + f.cells, f.y / 8, f.y / 8, f.what);
}

TEST(ShippedTextBlocks, LeaveTheChartsCellsBlank) {
    DosTextReader in = DosTextReader::openFile(std::filesystem::path(KESU_DATA_DIR) / "KESU.TXT");
    readTextBlocks(in);
    for (const ChartCells& chart : kChartCells) {
        ASSERT_GT(getTextBlock(chart.block).count, 0) << chart.block;
        ExpectBlank(chart, chart.yearLabel);
        for (const ChartField& f : chart.fields)
            ExpectBlank(chart, f);
        for (const ChartArea& a : chart.areas)
            ExpectBlank(chart, a.left / 8, a.right / 8, a.top / 8, a.bottom / 8, a.what);
    }
}

} // namespace
} // namespace kesu
