// The frame, the windows, ClearField and the text layout of the screen dumps.
#include "kesu/screen/layout.h"
#include "kesu/screen/windows.h"
#include "screen_fixture.h"

#include "platform/recognise.h"

#include <gtest/gtest.h>

namespace kesu {
namespace {

struct ColouredPixel {
    int x, y, colour;
};

class WindowsTest : public ::testing::Test {
  protected:
    // currentWindow outlives the machine, so it is reset here; otherwise the window of an earlier
    // test would still be current.
    void SetUp() override {
        currentWindow = '\0';
        InitScreen();
        DrawFrame();
    }
    int ColourAt(int x, int y) { return screen_.graphics().frame().at(x, y); }
    // Every pixel of the screen in colour 1, to see what a clear touches.
    void FillScreen() {
        // Leaves the viewport on the whole screen and the fill colour at 1, so a test has to
        // select its window afterwards.
        platform::Graphics& g = screen_.graphics();
        g.setViewport(0, 0, 319, 199);
        g.setFillStyle(platform::kSolidFill, 1);
        g.bar(0, 0, 319, 199);
    }
    test::HeadlessScreen screen_;
};

TEST_F(WindowsTest, FrameRectanglesWithTheirGaps) {
    // The frame of M spans x 0 to 58 and that of A x 60 to 319, both y 0 to 172, and E spans the
    // full width from y 174 to 199. Column 59 and row 173 between them stay in colour 0.
    const ColouredPixel pixels[] = {
        {0, 0, 3},    {58, 0, 3},    {0, 172, 3},  {58, 172, 3},  {30, 172, 3},  // around M
        {60, 0, 3},   {319, 0, 3},   {60, 172, 3}, {319, 172, 3}, {319, 90, 3},  // around A
        {0, 174, 3},  {319, 174, 3}, {0, 199, 3},  {319, 199, 3}, {150, 199, 3}, // around E
        {1, 1, 0},    {2, 2, 0},     {59, 0, 0},   {59, 100, 0},  {61, 1, 0},    // gaps
        {30, 171, 0}, {30, 173, 0},  {1, 175, 0},  {318, 198, 0}, {318, 175, 0},
    };
    for (const ColouredPixel& p : pixels)
        EXPECT_EQ(ColourAt(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(WindowsTest, SelectWindowTakesEitherCaseAndIgnoresOtherLetters) {
    struct Case {
        char letter;
        char current;
        int left, top, right, bottom;
    };
    // The order matters: a letter that names no window must keep the previous one, so x expects
    // the values of m, and the zero character those of A.
    const Case cases[] = {
        {'a', 'a', 62, 2, 318, 171}, {'E', 'e', 2, 176, 317, 197}, {'m', 'm', 2, 2, 57, 170},
        {'x', 'm', 2, 2, 57, 170},   {'A', 'a', 62, 2, 318, 171},  {'\0', 'a', 62, 2, 318, 171},
    };
    for (const Case& c : cases) {
        // The case number comes from the address within the array, which needs c to be a
        // reference.
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        SelectWindow(c.letter);
        const platform::Viewport& v = screen_.graphics().viewport();
        EXPECT_EQ(currentWindow, c.current) << c.letter;
        EXPECT_EQ(v.left, c.left) << c.letter;
        EXPECT_EQ(v.top, c.top) << c.letter;
        EXPECT_EQ(v.right, c.right) << c.letter;
        EXPECT_EQ(v.bottom, c.bottom) << c.letter;
        EXPECT_TRUE(v.clip);
    }
}

TEST_F(WindowsTest, ClearFieldClearsNCellsAndOneColumnThenReturnsToTheCurrentWindow) {
    FillScreen();
    SelectWindow('a');
    // A chart's own viewport: the field is relative to it, the window comes back.
    screen_.graphics().setViewport(100, 50, 200, 150);
    // The field begins at screen x 100 + 8 = 108, y 50 + 16 = 66, and spans 2 * 8 + 1 = 17 columns
    // and 8 rows, to (124, 73). The pixels at x 107 and 125 and at y 65 and 74 lie just outside.
    ClearField(8, 16, 2);
    const ColouredPixel pixels[] = {{107, 66, 1}, {108, 66, 0}, {124, 73, 0}, {125, 66, 1},
                                    {108, 65, 1}, {108, 74, 1}, {116, 70, 0}};
    for (const ColouredPixel& p : pixels)
        EXPECT_EQ(ColourAt(p.x, p.y), p.colour) << p.x << "," << p.y;
    const platform::Viewport& v = screen_.graphics().viewport();
    EXPECT_EQ(v.left, 62);
    EXPECT_EQ(v.bottom, 171);
    EXPECT_EQ(currentWindow, 'a');
}

TEST_F(WindowsTest, ClearFieldPastTheWindowEdgeClearsUpToTheScreenEdge) {
    FillScreen();
    SelectWindow('A');
    ClearField(8 * 30, 0, 4); // screen x 302 to 334, clipped at 319
    EXPECT_EQ(ColourAt(301, 2), 1);
    EXPECT_EQ(ColourAt(302, 2), 0);
    EXPECT_EQ(ColourAt(318, 9), 0);
    EXPECT_EQ(ColourAt(319, 2), 0); // the frame's column, outside the window
    // The field is 8 rows high, y 2 to 9, so row 10 keeps the fill.
    EXPECT_EQ(ColourAt(319, 10), 1);
}

TEST_F(WindowsTest, ClearingWindowELeavesTheFrameAndTheGap) {
    platform::Graphics& g = screen_.graphics();
    g.setViewport(0, 0, 319, 199);
    g.setFillStyle(platform::kSolidFill, 1);
    // The bar stops one pixel short of the frame lines at x 0 and 319 and y 174 and 199, so they
    // keep colour 3 for the checks below.
    g.bar(1, 175, 318, 198); // window E and its gap
    SelectWindow('E');
    ClearWindow();
    EXPECT_EQ(ColourAt(2, 176), 0);
    EXPECT_EQ(ColourAt(317, 197), 0);
    EXPECT_EQ(ColourAt(1, 175), 1); // the gap is not part of the window
    EXPECT_EQ(ColourAt(318, 198), 1);
    EXPECT_EQ(ColourAt(0, 174), 3);
    EXPECT_EQ(ColourAt(319, 199), 3);
}

TEST_F(WindowsTest, ScreenTextReadsTheThreeWindows) {
    platform::Graphics& g = screen_.graphics();
    SelectWindow('M');
    g.outTextXY(0, 16, "Weiter");
    SelectWindow('A');
    g.outTextXY(8, 160, "Zeile 21");
    SelectWindow('E');
    g.outTextXY(0, 8, "Wahl:");
    const std::vector<std::string> lines = screen_.machine().screenText();
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], std::string(7, ' ') + "|" + std::string(32, ' '));
    EXPECT_EQ(lines[2], "Weiter |" + std::string(32, ' '));
    EXPECT_EQ(lines[20], std::string(7, ' ') + "| Zeile 21" + std::string(23, ' '));
    EXPECT_EQ(lines[21], std::string(39, ' '));
    EXPECT_EQ(lines[22], "Wahl:" + std::string(34, ' '));
}

TEST_F(WindowsTest, PrintScreenWritesAPictureOfTheScreen) {
    const testsupport::CurrentScratchFolder dir("kesu-screen");
    PrintScreen();
    ASSERT_EQ(screen_.machine().printedPictures().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(screen_.machine().printedPictures()[0]));
}

} // namespace
} // namespace kesu
