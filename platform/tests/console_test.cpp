#include "platform/console.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Console, WritingTheLastCellScrollsAllRows) {
    TextConsole console;
    console.put(1, 1, 'T');
    console.locate(25, 80);
    console.write('B');
    EXPECT_EQ(console.cell(24, 80).ch, 'B');
    EXPECT_EQ(console.cell(25, 80).ch, ' ');
    EXPECT_EQ(console.cell(1, 1).ch, ' ');
    EXPECT_EQ(console.cursorRow(), 25);
    EXPECT_EQ(console.cursorColumn(), 1);
}

} // namespace
} // namespace platform
