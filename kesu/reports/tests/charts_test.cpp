// Pictures of the charts checked at pixels worked out by hand: window A
// coordinates, bars from (x0 + (k - 1) w, yb - h) to (x0 + k w, bottom),
// h = Round(v x s) halves away from zero.
#include "kesu/reports/charts.h"
#include "kesu/reports/tests/chart_fixture.h"
#include "kesu/reports/tests/resources.h"
#include "platform/graphics.h"

#include <gtest/gtest.h>

namespace kesu {
namespace {

using namespace kesu::literals;
using test::ChartScreen;

struct ColouredPixel {
    int x, y, colour;
};

class ChartsTest : public ChartScreen {
  protected:
    void ExpectPixels(std::initializer_list<ColouredPixel> pixels) {
        for (const ColouredPixel& p : pixels)
            EXPECT_EQ(ColourAt(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
    }
    // Every pixel of the box is what the fill pattern gives in the colour.
    void ExpectFill(int x1, int y1, int x2, int y2, int pattern, int colour) {
        const auto rows = platform::fillPatternRows(pattern);
        int set = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                const int sx = kWindowA.left + x, sy = kWindowA.top + y;
                const int expected = (rows[sy % 8] >> (7 - sx % 8)) & 1 ? colour : 0;
                EXPECT_EQ(ColourAt(x, y), expected) << "at (" << x << ", " << y << ")";
                set += expected != 0;
            }
        EXPECT_GT(set, 0) << "the box shows no pattern";
    }
    void ExpectBlank(int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                EXPECT_EQ(ColourAt(x, y), 0) << "at (" << x << ", " << y << ")";
    }
    void SetYear(int year) {
        chartVillage().year = static_cast<std::int16_t>(year);
        char text[8];
        std::snprintf(text, sizeof text, "%3d", year);
        chartVillage().yearText = text;
    }
};

// ---- land use ----

struct LandUseCase {
    double land, vegetation, fields;
    const char* texts[7]; // tV, tVp, tR, tRp, tV, tF, tFp
};

TEST_F(ChartsTest, LandUseTexts) {
    const LandUseCase cases[] = {
        {100, 40, 10, {"  40", "40.0", "  60", "60.0", "  40", "10.0", "25.0"}},
        {300, 100, 50, {" 100", "33.3", " 200", "66.7", " 100", "50.0", "50.0"}},
        {400, 200, 123.46, {" 200", "50.0", " 200", "50.0", " 200", "123.", "61.7"}},
        {100, 100, 0, {" 100", "100.", "   0", " 0.0", " 100", " 0.0", " 0.0"}},
        // No vegetation: the field area as it stands, its share 0.0.
        {100, 0, 5, {"   0", " 0.0", " 100", "100.", "   0", " 5.0", " 0.0"}},
        // No land at all cannot stop the chart either.
        {0, 0, 0, {"   0", " 0.0", "   0", " 0.0", "   0", " 0.0", " 0.0"}},
    };
    const int rows[] = {5, 6, 7, 8, 13, 14, 15};
    for (const LandUseCase& c : cases) {
        chartVillage().values.landArea = Real(kesu::Extended(c.land));
        chartVillage().values.vegetationArea = Real(kesu::Extended(c.vegetation));
        chartVillage().values.fieldArea = Real(kesu::Extended(c.fields));
        DrawLandUseChart(chartVillage(), ComputeLandUse(chartVillage()));
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(ShownCells(23, rows[i], 4), c.texts[i])
                << c.land << " " << c.vegetation << " " << c.fields << " text " << i;
    }
}

TEST_F(ChartsTest, LandUsePiesTheirEdgesAndFills) {
    SetYear(3);
    chartVillage().values.landArea = Real(100);
    chartVillage().values.vegetationArea = Real(40); // a1 = Round(0.4 x 360) = 144
    chartVillage().values.fieldArea = Real(10);      // a2 = Round(0.25 x 360) = 90
    const LandUseFigures f = ComputeLandUse(chartVillage());
    EXPECT_EQ(f.upperAngle, 144);
    EXPECT_EQ(f.lowerAngle, 90);
    DrawLandUseChart(chartVillage(), f);
    // Radius 35 across, 29 up and down, outlined in colour 3.
    ExpectPixels({{75, 48, 3},
                  {76, 48, 0},
                  {5, 48, 3},
                  {4, 48, 0},
                  {40, 19, 3},
                  {40, 18, 0},
                  {40, 77, 3},
                  {40, 78, 0},
                  {75, 128, 3},
                  {76, 128, 0},
                  {40, 99, 3},
                  {40, 98, 0},
                  {40, 157, 3},
                  {40, 158, 0}});
    // The radii: 0 degrees to (75, 48); 144 degrees to (40 - 28, 48 - 17).
    ExpectPixels({{60, 48, 3}, {12, 31, 3}, {40, 48, 3}});
    // Vegetation (around 70 degrees) thick lines in colour 1, the rest
    // (around 270 degrees) close dots in colour 3.
    ExpectFill(43, 33, 47, 37, platform::kThickSlashFill, 1);
    ExpectFill(37, 58, 43, 66, platform::kCloseDotFill, 3);
    // Lower pie: fields (0 to 90) thin lines in colour 2, the rest thick lines in colour 1.
    ExpectFill(48, 115, 55, 121, platform::kThinSlashFill, 2);
    ExpectFill(25, 133, 33, 140, platform::kThickSlashFill, 1);
    EXPECT_EQ(ShownCells(26, 0, 3), "  3");
    EXPECT_EQ(CellColour(28, 0), 3);
}

TEST_F(ChartsTest, WithoutVegetationTheLowerPieIsOnlyItsCircle) {
    chartVillage().values.landArea = Real(100);
    chartVillage().values.fieldArea = Real(5);
    DrawLandUseChart(chartVillage(), ComputeLandUse(chartVillage()));
    ExpectPixels({{75, 128, 3}, {5, 128, 3}, {40, 99, 3}, {40, 157, 3}});
    ExpectBlank(25, 115, 55, 141); // no slice, no radius
    // The upper pie is all bare land: close dots.
    ExpectFill(37, 58, 43, 66, platform::kCloseDotFill, 3);
}

TEST_F(ChartsTest, AllVegetationFillsTheUpperPieWithOneSlice) {
    chartVillage().values.landArea = Real(100);
    chartVillage().values.vegetationArea = Real(100);
    DrawLandUseChart(chartVillage(), ComputeLandUse(chartVillage()));
    ExpectFill(37, 58, 43, 66, platform::kThickSlashFill, 1);
    ExpectFill(22, 36, 28, 42, platform::kThickSlashFill, 1);
    // No fields: the lower pie is vegetation without fields throughout.
    ExpectFill(48, 115, 55, 121, platform::kThickSlashFill, 1);
}

// ---- rainfall and temperature ----

TEST_F(ChartsTest, ClimateAxesBarsTemperatureLineAndLegend) {
    SetYear(7);
    test::loadTextBlocks({{322, {"REGEN", "", "", "", "", "", "", "", "", "",
                                 "",      "", "", "", "", "", "", "", "", "                XXX"}}});
    for (int i = 1; i <= 15; ++i) {
        chartVillage().rainfallHistory[i] = Real(30);    // h = 48: top at 88
        chartVillage().temperatureHistory[i] = Real(31); // Round(49.6) = 50: y = 86
    }
    chartVillage().rainfallHistory[1] = Real(50);    // h = 80: top at 56
    chartVillage().rainfallHistory[2] = Real(0);     // no bar, a base-line segment in colour 3
    chartVillage().temperatureHistory[1] = Real(27); // Round(43.2) = 43: y = 93
    DrawClimateChart(chartVillage());
    // Axes and arrowheads.
    ExpectPixels({{26, 24, 3},
                  {26, 50, 3},
                  {26, 23, 0},
                  {221, 24, 3},
                  {221, 80, 3},
                  {100, 136, 3},
                  {222, 136, 0},
                  {23, 29, 3},
                  {29, 29, 3},
                  {218, 29, 3},
                  {224, 29, 3}});
    // Bar 1 from (26, 56) to (39, 135), over the left axis; the base line stays.
    ExpectPixels({{26, 56, 1}, {39, 56, 1}, {30, 55, 0}, {26, 100, 1}, {30, 135, 1}, {30, 136, 3}});
    // Year 2 has no bar; bar 3 from (52, 88); bar 15 ends on the right axis.
    ExpectPixels({{45, 135, 0},
                  {45, 136, 3},
                  {52, 88, 1},
                  {58, 87, 0},
                  {65, 135, 1},
                  {221, 100, 1},
                  {221, 88, 1},
                  {221, 87, 3}});
    // The temperature line from (33, 93) to (46, 86), then level to (215, 86).
    ExpectPixels({{33, 93, 2}, {46, 86, 2}, {50, 86, 2}, {215, 86, 2}, {216, 86, 0}, {50, 85, 0}});
    // Legend square and legend line; the line's cell was cleared first.
    ExpectPixels({{24, 152, 1}, {31, 159, 1}, {23, 152, 0}, {32, 159, 0}});
    ExpectPixels({{128, 156, 2}, {135, 156, 2}, {136, 156, 0}, {127, 156, 0}});
    for (int y = 152; y <= 159; ++y)
        for (int x = 128; x <= 135; ++x)
            if (y != 156) {
                EXPECT_EQ(ColourAt(x, y), 0) << x << " " << y;
            }
    EXPECT_EQ(ShownCells(18, 19, 1), "X"); // two cells on, the text is untouched
    EXPECT_EQ(ShownCells(26, 0, 3), "  7");
    EXPECT_EQ(CellColour(28, 0), 3);
    EXPECT_EQ(ShownCells(0, 0, 5), "REGEN");
}

// ---- herd ----

TEST_F(ChartsTest, HerdInTheFirstYearIsOneBarAtTheLeft) {
    SetYear(1);
    chartVillage().herdHistory.fill(5000);
    chartVillage().herdHistory[15] = 3100; // Round(49.6) = 50: from (42, 86) to (54, 136)
    DrawHerdChart(chartVillage());
    ExpectPixels({{42, 86, 2},
                  {54, 86, 2},
                  {48, 85, 0},
                  {42, 80, 3},
                  {48, 136, 2},
                  {55, 136, 3},
                  {55, 100, 0},
                  {60, 120, 0},
                  {200, 120, 0}});
    ExpectPixels({{42, 24, 3},
                  {39, 29, 3},
                  {45, 29, 3},
                  {237, 136, 3},
                  {232, 133, 3},
                  {232, 139, 3},
                  {238, 136, 0}});
    EXPECT_EQ(ShownCells(26, 0, 3), "  1");
}

TEST_F(ChartsTest, HerdOfAZeroYearIsABaseLineSegmentInColour2) {
    SetYear(1);
    chartVillage().herdHistory[15] = 31; // Round(0.496) = 0
    DrawHerdChart(chartVillage());
    ExpectPixels({{42, 136, 2}, {54, 136, 2}, {55, 136, 3}, {48, 135, 0}, {42, 135, 3}});
    EXPECT_EQ(CellColour(26, 0), 0); // "  1": blanks first
    EXPECT_EQ(CellColour(28, 0), 3); // the year label is back in colour 3
}

TEST_F(ChartsTest, HerdAfterMoreThanFifteenYearsIsExactlyFifteenBars) {
    SetYear(20);
    for (int k = 1; k <= 15; ++k)
        chartVillage().herdHistory[k] = static_cast<std::int16_t>(200 * k); // h = Round(3.2 k)
    DrawHerdChart(chartVillage());
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(ColourAt(42 + 12 * k - 6, 135), 2) << "bar " << k;
    // The oldest: 200 gives 3 pixels; the latest, 3000, 48 pixels up to x = 222.
    ExpectPixels(
        {{43, 133, 2}, {43, 132, 0}, {222, 88, 2}, {216, 87, 0}, {223, 100, 0}, {228, 135, 0}});
}

TEST_F(ChartsTest, PopulationAfterMoreThanFifteenYearsIsExactlyFifteenBars) {
    SetYear(16);
    for (int k = 1; k <= 15; ++k)
        chartVillage().populationHistory[k] = static_cast<std::int16_t>(100 * k); // Round(3.2 k)
    DrawPopulationChart(chartVillage());
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(ColourAt(42 + 11 * k - 5, 71), 3) << "bar " << k;
    // The latest, 1500, is 48 pixels: from (196, 24) to (207, 72).
    ExpectPixels({{207, 24, 3}, {201, 23, 0}, {208, 60, 0}, {212, 71, 0}});
}

TEST_F(ChartsTest, HerdOfFiveYearsShowsTheLastFiveSlots) {
    SetYear(5);
    chartVillage().herdHistory.fill(4000);
    chartVillage().herdHistory[11] = 1000; // position 1: h = 16, top at 120
    DrawHerdChart(chartVillage());
    ExpectPixels({{43, 120, 2}, {43, 119, 0}, {60, 72, 2}, {101, 100, 2}, {103, 100, 0}});
}

// ---- population ----

TEST_F(ChartsTest, PopulationUpperBarAndAgeClasses) {
    SetYear(1);
    chartVillage().populationHistory[15] = 1000; // h = 32: from (42, 40) to (53, 72)
    chartVillage().ageClass[1] = 40;             // children: 24 pixels
    chartVillage().ageClass[2] = 30;             // youths: 18
    chartVillage().ageClass[3] = 80;             // adults, the largest: 48
    chartVillage().ageClass[4] = 20;             // old people: 12
    chartVillage().populationTotal = 170;
    DrawPopulationChart(chartVillage());
    ExpectPixels({{42, 40, 3},
                  {53, 40, 3},
                  {47, 39, 0},
                  {54, 60, 0},
                  {42, 8, 3},
                  {39, 13, 3},
                  {45, 13, 3},
                  {230, 72, 3},
                  {225, 69, 3},
                  {225, 75, 3},
                  {231, 72, 0}});
    // Class 4 on top at y = 136, class 1 at 160, each bar 9 rows high.
    ExpectPixels({{104, 136, 3},
                  {116, 136, 3},
                  {117, 137, 0},
                  {152, 145, 3},
                  {153, 145, 0},
                  {122, 153, 3},
                  {123, 153, 0},
                  {128, 161, 3},
                  {129, 161, 0},
                  {128, 168, 3},
                  {104, 169, 0}});
    const char* numbers[] = {"  20", "  80", "  30", "  40"};
    const char* shares[] = {"11.8", "47.1", "17.6", "23.5"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(::testing::Message() << "age class row " << row);
        EXPECT_EQ(ShownCells(8, 17 + row, 4), numbers[row]);
        EXPECT_EQ(ShownCells(21, 17 + row, 4), shares[row]);
    }
    EXPECT_EQ(ShownCells(28, 19, 4), " 170");
    EXPECT_EQ(ShownCells(26, 0, 3), "  1");
}

TEST_F(ChartsTest, PopulationAgeBarsRoundHalvesAwayFromZero) {
    chartVillage().ageClass[1] = 5;
    chartVillage().ageClass[3] = 96;
    chartVillage().populationTotal = 101;
    // 5 / 96 x 48 is 2.5 in 6-byte arithmetic: the bar is 3 pixels long.
    ASSERT_EQ(ext(Real(5) / Real(96) * Real(48)), 2.5_x);
    DrawPopulationChart(chartVillage());
    ExpectPixels({{107, 161, 3}, {108, 161, 0}});
}

TEST_F(ChartsTest, PopulationInOneClassIsAHundredPercent) {
    chartVillage().ageClass[3] = 50;
    chartVillage().populationTotal = 50;
    DrawPopulationChart(chartVillage());
    EXPECT_EQ(ShownCells(21, 18, 4), "100.");
    EXPECT_EQ(ShownCells(21, 17, 4), " 0.0");
    // A class of 0 gets a bar of length 0: one pixel column, 9 rows.
    ExpectPixels({{104, 137, 3}, {105, 137, 0}});
}

TEST_F(ChartsTest, PopulationWithoutInhabitantsDrawsNoAgeBars) {
    SetYear(0);
    DrawPopulationChart(chartVillage());
    ExpectBlank(104, 136, 160, 168);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(ShownCells(8, 17 + row, 4), "   0");
        EXPECT_EQ(ShownCells(21, 17 + row, 4), " 0.0");
    }
    EXPECT_EQ(ShownCells(28, 19, 4), "   0");
    ExpectBlank(46, 8, 200, 71); // year 0: no bars above either
}

TEST_F(ChartsTest, PopulationWithClassesButNoTotalDrawsNoAgeBars) {
    chartVillage().ageClass[2] = 12;
    DrawPopulationChart(chartVillage());
    ExpectBlank(104, 136, 160, 168);
    EXPECT_EQ(ShownCells(8, 19, 4), "  12");
    EXPECT_EQ(ShownCells(21, 19, 4), " 0.0");
}

// ---- development ----

TEST_F(ChartsTest, DevelopmentInTheFirstYearIsADotPerSeries) {
    SetYear(1);
    test::loadTextBlocks(
        {{325, {"VERLAUF", "", "", "", "", "", "", "",          "",          "",         "",
                "",        "", "", "", "", "", "", "XXX Regen", "XXX Leute", "XXX Tiere"}}});
    chartVillage().rainfallHistory[15] = Real(40); // Round(47) = 47: y = 63
    chartVillage().populationHistory[15] = 1000;   // Round(62.67) = 63: y = 47
    chartVillage().herdHistory[15] = 4500;         // 70.5 rounds to 71: y = 39
    ASSERT_EQ(ext(Real(4500) * (Real(94) / Real(6000))), 70.5_x);
    DrawDevelopmentChart(chartVillage());
    // The dots, radius 2, wholly in their series' colour.
    ExpectPixels({{10, 63, 1}, {11, 63, 1}, {9, 64, 1}, {12, 63, 1}, {10, 61, 1}, {10, 65, 1}});
    ExpectPixels({{10, 47, 3}, {12, 47, 3}, {13, 47, 0}});
    ExpectPixels({{10, 39, 2}, {11, 39, 2}, {10, 37, 2}, {10, 41, 2}, {10, 36, 3}, {10, 42, 3}});
    // The grid.
    ExpectPixels({{10, 16, 3},
                  {10, 15, 0},
                  {10, 110, 3},
                  {250, 110, 3},
                  {251, 110, 0},
                  {8, 101, 3},
                  {12, 101, 3},
                  {13, 101, 0},
                  {7, 101, 0},
                  {8, 20, 3},
                  {8, 19, 0},
                  {27, 107, 3},
                  {27, 113, 3},
                  {27, 114, 0},
                  {26, 107, 0},
                  {248, 107, 3},
                  {248, 113, 3}});
    // The legend: the three cells cleared, a line of 16 pixels, the full scale.
    const int rows[] = {18, 19, 20}, colours[] = {1, 3, 2};
    const char* scales[] = {"  80", "1500", "6000"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "legend row " << rows[i]);
        const int y = 8 * rows[i];
        for (int x = 0; x <= 24; ++x)
            for (int dy = 0; dy < 8; ++dy)
                EXPECT_EQ(ColourAt(x, y + dy), dy == 4 && x <= 15 ? colours[i] : 0)
                    << x << " " << y;
        EXPECT_EQ(ShownCells(19, rows[i], 4), scales[i]);
        EXPECT_EQ(CellColour(21, rows[i]), colours[i]);
        EXPECT_EQ(ShownCells(4, rows[i], 1), std::string(1, "RLT"[i]));
    }
    EXPECT_EQ(ShownCells(27, 0, 3), "  1");
    EXPECT_EQ(ShownCells(0, 0, 7), "VERLAUF");
}

TEST_F(ChartsTest, DevelopmentLinesHaveFifteenPointsAfterFifteenYears) {
    SetYear(20);
    for (int k = 1; k <= 15; ++k) {
        chartVillage().rainfallHistory[k] = Real(40); // y = 63
        chartVillage().populationHistory[k] = 1500;   // y = 16
        chartVillage().herdHistory[k] = 0;            // on the axis
    }
    DrawDevelopmentChart(chartVillage());
    ExpectPixels({{10, 63, 1},
                  {248, 63, 1},
                  {249, 63, 0},
                  {11, 64, 0},
                  {100, 16, 3},
                  {248, 16, 3},
                  {249, 16, 0},
                  {10, 110, 2},
                  {248, 110, 2},
                  {249, 110, 3},
                  {250, 110, 3}});
}

TEST_F(ChartsTest, DevelopmentLinesJoinTheYearsPlayed) {
    SetYear(3);
    chartVillage().rainfallHistory[13] = Real(0);
    chartVillage().rainfallHistory[14] = Real(80);
    chartVillage().rainfallHistory[15] = Real(40);
    DrawDevelopmentChart(chartVillage());
    // (10, 110) to (27, 16) to (44, 63); the herd of 0 lies on the axis up to x = 44.
    ExpectPixels({{27, 16, 1}, {44, 63, 1}, {45, 63, 0}, {44, 110, 2}, {45, 110, 3}});
    ExpectPixels({{10, 63, 3}, {11, 63, 0}}); // no dots after the first year
}

TEST_F(ChartsTest, ValuesFarBeyondTheScaleAreClippedNotFatal) {
    SetYear(2);
    chartVillage().rainfallHistory.fill(1e30_r);
    chartVillage().temperatureHistory.fill(-1e30_r);
    chartVillage().herdHistory.fill(32767);
    DrawDevelopmentChart(chartVillage());
    DrawClimateChart(chartVillage());
    EXPECT_EQ(ColourAt(30, 0), 1); // the first bar reaches the top of window A
    DrawHerdChart(chartVillage());
    EXPECT_EQ(ColourAt(48, 0), 2);
}

} // namespace
} // namespace kesu
