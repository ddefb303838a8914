#include "platform/graphics.h"

#include "pixels.h"
#include "platform/font.h"
#include "platform/whole_degrees.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

using test::pixels;

struct LineCase {
    int x1, y1, x2, y2;
    const char* region; // 5 x 4 region at (0, 0)
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

class LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTest, DrawsTheSamePixelsInBothDirections) {
    const LineCase& c = GetParam();
    for (bool reversed : {false, true}) {
        Graphics g;
        g.setColor(1);
        if (reversed)
            g.line(c.x2, c.y2, c.x1, c.y1);
        else
            g.line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(pixels(g.frame(), 0, 0, 5, 4), c.region) << (reversed ? "reversed" : "forward");
    }
}

// Ties (the true line exactly between two pixels) go to the pixel farther from
// the left end (flat lines) or the top end (steep lines).
INSTANTIATE_TEST_SUITE_P(Bresenham, LineTest,
                         testing::Values(LineCase{0, 0, 4, 2, "1....\n.11..\n...11\n.....\n"},
                                         LineCase{0, 2, 4, 0, "...11\n.11..\n1....\n.....\n"},
                                         LineCase{0, 0, 1, 3, "1....\n1....\n.1...\n.1...\n"},
                                         LineCase{0, 0, 3, 3, "1....\n.1...\n..1..\n...1.\n"},
                                         LineCase{1, 1, 1, 1, ".....\n.1...\n.....\n.....\n"},
                                         LineCase{0, 3, 4, 3, ".....\n.....\n.....\n11111\n"}));

TEST(Graphics, BarAndRectangleIncludeBothCorners) {
    Graphics g;
    g.setColor(1);
    g.rectangle(0, 0, 4, 3);
    g.setFillStyle(kSolidFill, 2);
    g.bar(1, 1, 3, 2);
    EXPECT_EQ(pixels(g.frame(), 0, 0, 6, 5), "11111.\n12221.\n12221.\n11111.\n......\n");
}

TEST(Graphics, MoveToAndLineToFollowThePosition) {
    Graphics g;
    g.setColor(3);
    g.moveTo(0, 0);
    g.lineTo(2, 0);
    g.lineTo(2, 2);
    EXPECT_EQ(g.getX(), 2);
    EXPECT_EQ(g.getY(), 2);
    EXPECT_EQ(pixels(g.frame(), 0, 0, 3, 3), "333\n..3\n..3\n");
}

TEST(Graphics, FillPatternsAreAnchoredToTheScreen) {
    // The same bar drawn through two viewports gives the same screen pixels.
    for (int viewportLeft : {0, 3}) {
        Graphics g;
        g.setViewport(viewportLeft, 0, 319, 199);
        g.setFillStyle(kThinSlashFill, 1);
        g.bar(8 - viewportLeft, 0, 15 - viewportLeft, 7);
        EXPECT_EQ(
            pixels(g.frame(), 8, 0, 8, 8),
            ".......1\n......1.\n.....1..\n....1...\n...1....\n..1.....\n.1......\n1.......\n")
            << viewportLeft;
    }
}

TEST(Graphics, PatternFillsAreOpaque) {
    Graphics g;
    g.setFillStyle(kSolidFill, 3);
    g.bar(0, 0, 7, 3);
    g.setFillStyle(kThickSlashFill, 2);
    g.bar(0, 0, 7, 1);
    g.setFillStyle(kCloseDotFill, 1);
    g.bar(0, 2, 7, 3);
    EXPECT_EQ(pixels(g.frame(), 0, 0, 8, 4), ".....222\n....222.\n.1.1.1.1\n........\n");
}

TEST(Graphics, ClippingKeepsDrawingInsideTheViewport) {
    Graphics g;
    g.setViewport(2, 2, 5, 4, true);
    g.setColor(3);
    g.line(-10, 0, 10, 0);
    g.setFillStyle(kSolidFill, 1);
    g.bar(2, 1, 20, 20);
    EXPECT_EQ(pixels(g.frame(), 0, 0, 8, 6),
              "........\n........\n..3333..\n....11..\n....11..\n........\n");
    g.setViewport(2, 2, 5, 4, false);
    g.setColor(2);
    g.line(-10, 4, 10, 4); // screen row 6, from x = -8 (off the screen) to 12
    EXPECT_EQ(pixels(g.frame(), 0, 6, 14, 1), "2222222222222.\n");
}

TEST(Graphics, ClearViewportTouchesOnlyTheViewport) {
    Graphics g;
    g.setFillStyle(kSolidFill, 3);
    g.bar(0, 0, 5, 3);
    g.setViewport(1, 1, 3, 2);
    g.clearViewport();
    EXPECT_EQ(pixels(g.frame(), 0, 0, 6, 4), "333333\n3...33\n3...33\n333333\n");
}

TEST(Graphics, VerticalRadiusIsFiveSixthsRounded) {
    const int cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {6, 5}, {12, 10}, {35, 29}, {40, 33}};
    for (auto [r, ry] : cases)
        EXPECT_EQ(Graphics::verticalRadius(r), ry) << r;
}

TEST(Graphics, SmallCircleAndQuarterArc) {
    Graphics g;
    g.setColor(1);
    g.circle(2, 2, 2);
    EXPECT_EQ(pixels(g.frame(), 0, 0, 5, 5), ".111.\n1...1\n1...1\n1...1\n.111.\n");
    Graphics a;
    a.setColor(2);
    a.arc(2, 2, 0, 90, 2);
    EXPECT_EQ(pixels(a.frame(), 0, 0, 5, 5), "..22.\n....2\n....2\n.....\n.....\n");
}

TEST(Graphics, PieSliceIsFilledAndOutlined) {
    Graphics g;
    g.setColor(3);
    g.setFillStyle(kSolidFill, 1);
    g.pieSlice(2, 2, 0, 90, 2);
    EXPECT_EQ(pixels(g.frame(), 0, 0, 5, 5), "..33.\n..313\n..333\n.....\n.....\n");
}

TEST(Graphics, ChartSizedCircleHasTheCorrectedRadii) {
    // Radius 35 around (40, 48): 35 pixels across, 29 up and down.
    Graphics g;
    g.circle(40, 48, 35);
    EXPECT_EQ(g.getPixel(75, 48), 3);
    EXPECT_EQ(g.getPixel(76, 48), 0);
    EXPECT_EQ(g.getPixel(5, 48), 3);
    EXPECT_EQ(g.getPixel(40, 19), 3);
    EXPECT_EQ(g.getPixel(40, 18), 0);
    EXPECT_EQ(g.getPixel(40, 77), 3);
    EXPECT_EQ(g.getPixel(40, 78), 0);
}

TEST(Graphics, FullPieUsesThePatternOnTheScreenGrid) {
    Graphics g;
    g.setColor(3);
    g.setFillStyle(kThickSlashFill, 1);
    g.pieSlice(40, 48, 0, 360, 35);
    // Row 40 of pattern 4 is 0x07: x % 8 in 5..7 set.
    EXPECT_EQ(pixels(g.frame(), 40, 40, 8, 1), ".....111\n");
    // The radius at 0 degrees is drawn in the line colour.
    EXPECT_EQ(g.getPixel(60, 48), 3);
    // Nothing outside the ellipse.
    EXPECT_EQ(g.getPixel(40, 18), 0);
}

// A radius ends at (Round(35 cos a), -Round(29 sin a)) from the centre, halves
// away from zero: 35 cos 120 = -17.5 gives -18, 29 sin 30 = 14.5 gives 15, in
// every quadrant alike. Each case names a pixel of the radius line that is set
// and its neighbour that is not (the slice is filled with colour 0).
struct RadiusCase {
    int angle, onX, onY, offX, offY;
};

TEST(Graphics, RadiusEndsOnHalfPixelsRoundAwayFromZero) {
    const RadiusCase cases[] = {
        {120, -9, -12, -8, -12}, // end (-18, -25)
        {240, -9, 13, -8, 13},   // end (-18, 25)
        {30, 3, -2, 3, -1},      // end (30, -15)
        {330, 3, 2, 3, 1},       // end (30, 15)
        {150, -16, -8, -16, -7}, // end (-30, -15)
        {210, -16, 8, -16, 7},   // end (-30, 15)
    };
    for (const RadiusCase& c : cases) {
        Graphics g;
        g.setColor(3);
        g.setFillStyle(kEmptyFill, 0);
        g.pieSlice(100, 100, 0, c.angle, 35);
        EXPECT_EQ(g.getPixel(100 + c.onX, 100 + c.onY), 3) << c.angle;
        EXPECT_EQ(g.getPixel(100 + c.offX, 100 + c.offY), 0) << c.angle;
    }
}

// The table of whole-degree directions holds what the C library's double
// cosine and sine gave on x86-64 for the same angles, so the arcs and slices
// keep their pixels there; elsewhere the table is what decides.
#if defined(__x86_64__)
TEST(Graphics, WholeDegreeDirectionsAreTheLibrarysOnX86) {
    for (int d = 0; d < 360; ++d) {
        const double a = d * 3.14159265358979323846 / 180.0;
        EXPECT_EQ(kWholeDegreeCosSin[d][0], std::cos(a)) << d;
        EXPECT_EQ(kWholeDegreeCosSin[d][1], std::sin(a)) << d;
    }
}
#endif

TEST(Graphics, TextIsTransparentAndClippedByWholeCharacters) {
    Graphics g;
    g.setFillStyle(kSolidFill, 2);
    g.bar(0, 0, 20, 9);
    g.setViewport(0, 0, 12, 9);
    g.setColor(3);
    g.outTextXY(0, 0, "AA");
    const Glyph& a = *fontGlyph('A');
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(g.getPixel(c, r), (a[r] >> (7 - c) & 1) ? 3 : 2) << r << "," << c;
    // The second A would reach column 15, past the viewport's right edge 12: not drawn.
    for (int r = 0; r < 8; ++r)
        for (int c = 8; c <= 12; ++c)
            EXPECT_EQ(g.getPixel(c, r), 2);
}

TEST(Graphics, TextPartlyOffTheScreenIsNotDrawn) {
    Graphics g;
    g.outTextXY(316, 0, "A");
    g.outTextXY(-2, 100, "A");
    EXPECT_EQ(g.frame(), Framebuffer{});
}

} // namespace
} // namespace platform
