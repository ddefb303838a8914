// The fixture text blocks leave blank every cell that a value of their screen
// can reach, checked with the dialogues' own field tables.
#include <gtest/gtest.h>

#include "kesu/files/textblock_file.h"
#include "kesu/planning/dialogue_tables.h"
#include "kesu/planning/tests/dialogue_harness.h"

namespace kesu::test {
namespace {

bool BlankCells(const TextBlock& block, int x, int y, int n) {
    const int row = y / 8;
    // Cells below the last row, or beyond the end of a line, hold no text and count as blank.
    if (row >= block.count) return true;
    const std::string& line = block.lines[static_cast<std::size_t>(row)];
    // Pixels become cells of 8: x 168 with n 5 checks columns 21 to 25.
    for (int c = x / 8; c < x / 8 + n; ++c)
        if (c < static_cast<int>(line.size()) && line[static_cast<std::size_t>(c)] != ' ')
            return false;
    return true;
}

TEST(FixtureResources, ValueCellsAreBlankInTheirTextBlocks) {
    LoadFixtureResources();
    for (const DialogueScreen& screen : kDialogueScreens) {
        const TextBlock& block = getTextBlock(screen.textBlockNumber);
        // A block without rows would pass every check below, so it has to fail here.
        ASSERT_GT(block.count, 0) << "text block " << screen.textBlockNumber;
        // The larger of width and capacity counts, since a long value can run past its field's
        // width and would then meet the text behind it.
        for (const ValueField& f : screen.fields)
            EXPECT_TRUE(BlankCells(block, f.x, f.y, std::max(f.width, f.capacity)))
                << "text block " << screen.textBlockNumber << ", field at " << f.x << ", " << f.y;
        for (const LabelCells& l : screen.labels)
            EXPECT_TRUE(BlankCells(block, l.x, l.y, l.width))
                << "text block " << screen.textBlockNumber << ", label at " << l.x << ", " << l.y;
    }
}

} // namespace
} // namespace kesu::test
