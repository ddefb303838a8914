/*
 * Checks the layout of printed text, scrolling, line input, the key line and the pause on a
 * headless machine. The ConsoleTest fixture joins a recording frontend, a machine and a Console.
 * The frontend's own script is empty, so a test queues its keys with Type before it calls AskLine.
 * Results are read back as screen rows without trailing blanks and as the cursor of the text
 * console. The pause test builds its own machine because it needs a chosen start time.
 */
#include "harness.h"
#include "morv5/console.h"

#include <gtest/gtest.h>

namespace morv5 {
namespace {

using test::RecordingFrontend;
using test::ScreenRow;

struct ConsoleTest : ::testing::Test {
    // The machine, the console and the text reference are each built from a member above them, so
    // the declaration order must stay.
    RecordingFrontend frontend{{}};
    platform::Machine machine{frontend};
    Console console{machine};
    platform::TextConsole& text = machine.console();

    void Type(std::string_view script) {
        for (const auto& step : platform::parseKeyScript(script)) {
            if (step.kind == platform::ScriptStep::Kind::Extended)
                machine.keys().pushExtended(step.code);
            else
                machine.keys().push(step.code);
        }
    }
    std::string ConsoleRow(int row) { return ScreenRow(machine.screenText(), row); }
};

TEST_F(ConsoleTest, TextThatDoesNotFitStartsOnTheNextRow) {
    const std::string sixty(60, 'A');
    console.MoveCursor(5, 30);
    // 30 + 60 - 1 = 89 is past column 80, so the text moves whole to row 6 and ends in column 60.
    console.PrintText(sixty);
    EXPECT_EQ(ConsoleRow(5), "");
    EXPECT_EQ(ConsoleRow(6), sixty);
    EXPECT_EQ(text.cursorRow(), 6);
    EXPECT_EQ(text.cursorColumn(), 61);
}

TEST_F(ConsoleTest, APromptStartsAtTheCursorAndWrapsAfterColumn80) {
    const std::string sixty(60, 'B');
    console.MoveCursor(5, 30);
    Type("<Enter>");
    EXPECT_EQ(console.AskLine(sixty), "");
    // Columns 30 to 80 take 51 characters. The other 9 and the question mark go on to row 6, and
    // Enter ends that row.
    EXPECT_EQ(ConsoleRow(5), std::string(29, ' ') + std::string(51, 'B'));
    EXPECT_EQ(ConsoleRow(6), std::string(9, 'B') + "?");
    EXPECT_EQ(text.cursorRow(), 7);
    EXPECT_EQ(text.cursorColumn(), 1);
}

TEST_F(ConsoleTest, TextOfExactlyTheRestOfTheRowFitsAndEndsTheLine) {
    console.MoveCursor(3, 71);
    // 71 + 10 - 1 = 80, the last column that still counts as fitting.
    console.PrintText("0123456789");
    EXPECT_EQ(ConsoleRow(3), std::string(70, ' ') + "0123456789");
    EXPECT_EQ(text.cursorRow(), 4);
    EXPECT_EQ(text.cursorColumn(), 1);
}

TEST_F(ConsoleTest, EndingRow24ScrollsRows1To24AndRow25Stays) {
    for (int row = 1; row <= 25; ++row) {
        console.MoveCursor(row, 1);
        console.PrintText("ROW " + std::to_string(row));
    }
    console.MoveCursor(24, 10);
    console.EndLine();
    EXPECT_EQ(ConsoleRow(1), "ROW 2");
    EXPECT_EQ(ConsoleRow(23), "ROW 24");
    EXPECT_EQ(ConsoleRow(24), "");
    EXPECT_EQ(ConsoleRow(25), "ROW 25");
    EXPECT_EQ(text.cursorRow(), 24);
    EXPECT_EQ(text.cursorColumn(), 1);
    console.MoveCursor(25, 1);
    console.EndLine(); // from row 25 too: rows 1 to 24 scroll, the cursor goes to row 24
    EXPECT_EQ(ConsoleRow(1), "ROW 3");
    EXPECT_EQ(ConsoleRow(25), "ROW 25");
    EXPECT_EQ(text.cursorRow(), 24);
}

TEST_F(ConsoleTest, LineInputEditing) {
    const std::pair<const char*, const char*> cases[] = {
        {"12<Backspace>3<Enter>", "13"},
        {"12<Left>3<Enter>", "13"},
        {"<Backspace>7<Enter>", "7"},
        {"12<Esc>45<Enter>", "45"},
        {"a<Tab>b<Right><Enter>", "ab"}, // keys without a meaning here are ignored
        {"<Enter>", ""},
    };
    for (const auto& [keys, entry] : cases) {
        console.ClearScreen();
        console.MoveCursor(10, 5);
        Type(keys);
        EXPECT_EQ(console.AskLine("N"), entry) << keys;
        // For an empty entry only the prompt is expected, since ConsoleRow drops the blank after
        // the question mark.
        EXPECT_EQ(ConsoleRow(10), std::string("    N?") + (*entry ? " " : "") + entry) << keys;
    }
}

TEST_F(ConsoleTest, LineInputKeepsAtMost255Characters) {
    Type(std::string(300, 'x') + "<Enter>");
    EXPECT_EQ(console.AskLine(""), std::string(255, 'x'));
}

TEST_F(ConsoleTest, HideKeyLineBlanksRow25InTheCurrentColours) {
    console.MoveCursor(25, 1);
    console.PrintText("F1 F2 F3");
    // The colours change after the text is printed, so the blanked cells must take the new colours
    // and not keep those of the old text.
    console.ChooseColours(14, 4, 0);
    console.HideKeyLine();
    EXPECT_EQ(ConsoleRow(25), "");
    EXPECT_EQ(text.cell(25, 1).fg, 14);
    EXPECT_EQ(text.cell(25, 80).bg, 4);
    EXPECT_EQ(text.border(), 0);
}

TEST(PauseOneSecond, WaitsOneSecondOfTheClockAlsoAcrossMidnight) {
    // The second start lies less than a second before midnight, so the time of day starts again
    // from zero during the pause.
    for (const platform::TimeOfDay start :
         {platform::TimeOfDay{12, 0, 0, 0}, platform::TimeOfDay{23, 59, 59, 50}}) {
        RecordingFrontend frontend({}, "", start);
        platform::Machine machine(frontend);
        Console console(machine);
        const platform::Nanoseconds before = frontend.now();
        console.PauseOneSecond();
        const platform::Nanoseconds waited = frontend.now() - before;
        EXPECT_GE(waited, 1'000'000'000) << start.hours;
        EXPECT_LT(waited, 1'200'000'000) << start.hours; // one tick of 55 ms more at most
    }
}

} // namespace
} // namespace morv5
