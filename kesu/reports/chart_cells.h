#pragma once
// Where the charts draw in window A, so that the text blocks of the charts can
// leave those places blank. The charts take their field positions from these
// tables, and the check of the data files reads the same tables.
//
// Header only and free of other headers of the program, so that any tool can
// include it.
#include <array>
#include <span>

namespace kesu::charts {

// A value written with FieldOut(x, y, cells, ...), or a run of cells cleared
// with ClearField(x, y, cells): pixels (x, y) to (x + 8 x cells, y + 7) of
// window A, that is `cells` cells and the first pixel column of the next.
struct ChartField {
    int x, y, cells;
    const char* what;
};

// Pixels of window A that a chart draws on, inclusive.
struct ChartArea {
    int left, top, right, bottom;
    const char* what;
};

// The year label of every chart but the development chart, and of that one.
inline constexpr ChartField kYearLabel{208, 0, 3, "year"};
inline constexpr ChartField kDevelopmentYearLabel{216, 0, 3, "year"};

// Land use: two pies of radius 35 (29 pixels high, the screen's aspect) and
// the seven texts beside them, in the order tV, tVp, tR, tRp, tV, tF, tFp.
inline constexpr int kPieRadius = 35;
inline constexpr int kPieVerticalRadius = 29;
inline constexpr int kPieX = 40, kUpperPieY = 48, kLowerPieY = 128;
inline constexpr std::array<ChartField, 7> kLandUseFields{{
    {184, 40, 4, "vegetation area"},
    {184, 48, 4, "vegetation share"},
    {184, 56, 4, "bare land"},
    {184, 64, 4, "bare land share"},
    {184, 104, 4, "vegetation area"},
    {184, 112, 4, "field area"},
    {184, 120, 4, "field share"},
}};
inline constexpr std::array<ChartArea, 2> kLandUseAreas{{
    {kPieX - kPieRadius, kUpperPieY - kPieVerticalRadius, kPieX + kPieRadius,
     kUpperPieY + kPieVerticalRadius, "upper pie"},
    {kPieX - kPieRadius, kLowerPieY - kPieVerticalRadius, kPieX + kPieRadius,
     kLowerPieY + kPieVerticalRadius, "lower pie"},
}};

// Rainfall and temperature: axes with their arrowheads, the bars (rainfall up
// to 70 stays below the arrowheads) and the two legend marks.
inline constexpr ChartField kClimateLegendLineCell{128, 152, 1, "temperature legend line"};
inline constexpr std::array<ChartField, 1> kClimateFields{{kClimateLegendLineCell}};
inline constexpr ChartArea kClimateLegendSquare{24, 152, 31, 159, "rainfall legend square"};
inline constexpr std::array<ChartArea, 2> kClimateAreas{{
    {23, 24, 224, 136, "bars and axes"},
    kClimateLegendSquare,
}};

// The herd over the years played: axes, arrowheads and up to 15 bars.
inline constexpr std::array<ChartArea, 1> kHerdAreas{{{39, 24, 237, 139, "bars and axes"}}};

// Population: the upper panel's axes and bars, then one row per age class,
// class 4 on top, class 1 at the bottom, and the number of inhabitants.
inline constexpr int kAgeRowTop = 136;
inline constexpr int kAgeBarLeft = 104;
inline constexpr int kAgeBarLength = 48;
inline constexpr ChartField kInhabitantsField{224, 152, 4, "inhabitants"};
// Row i (0 to 3, from the top) shows age class 4 - i.
inline constexpr std::array<ChartField, 4> kAgeClassNumberFields{{
    {64, 136, 4, "old people"},
    {64, 144, 4, "adults"},
    {64, 152, 4, "youths"},
    {64, 160, 4, "children"},
}};
inline constexpr std::array<ChartField, 4> kAgeClassShareFields{{
    {168, 136, 4, "share of old people"},
    {168, 144, 4, "share of adults"},
    {168, 152, 4, "share of youths"},
    {168, 160, 4, "share of children"},
}};
inline constexpr std::array<ChartField, 9> kPopulationFields{{
    kAgeClassNumberFields[0],
    kAgeClassShareFields[0],
    kAgeClassNumberFields[1],
    kAgeClassShareFields[1],
    kAgeClassNumberFields[2],
    kAgeClassShareFields[2],
    kAgeClassNumberFields[3],
    kAgeClassShareFields[3],
    kInhabitantsField,
}};
inline constexpr std::array<ChartArea, 2> kPopulationAreas{{
    {39, 8, 230, 75, "bars and axes"},
    {kAgeBarLeft, kAgeRowTop, kAgeBarLeft + kAgeBarLength, kAgeRowTop + 4 * 8, "age class bars"},
}};

// Development: the grid with its ticks and the three lines (up to x = 248),
// and per series a legend row: three cleared cells with the series' line
// and the full-scale value.
inline constexpr std::array<ChartField, 3> kDevelopmentLegendLines{{
    {0, 144, 3, "rainfall legend line"},
    {0, 152, 3, "population legend line"},
    {0, 160, 3, "herd legend line"},
}};
inline constexpr std::array<ChartField, 3> kDevelopmentFullScaleFields{{
    {152, 144, 4, "rainfall full scale"},
    {152, 152, 4, "population full scale"},
    {152, 160, 4, "herd full scale"},
}};
inline constexpr std::array<ChartField, 6> kDevelopmentFields{{
    kDevelopmentLegendLines[0],
    kDevelopmentFullScaleFields[0],
    kDevelopmentLegendLines[1],
    kDevelopmentFullScaleFields[1],
    kDevelopmentLegendLines[2],
    kDevelopmentFullScaleFields[2],
}};
inline constexpr std::array<ChartArea, 1> kDevelopmentAreas{{{8, 16, 250, 113, "lines and axes"}}};

// What each chart's text block must leave blank: the year label, the fields
// and the areas.
// A chart: its menu and text block (one number), its help page, and the cells
// it draws on.
struct ChartCells {
    int block;
    int help;
    const char* chart;
    ChartField yearLabel;
    std::span<const ChartField> fields;
    std::span<const ChartArea> areas;
};

inline constexpr ChartCells kLandUseChart{321,        3212,           "land-use chart",
                                          kYearLabel, kLandUseFields, kLandUseAreas};
inline constexpr ChartCells kClimateChart{322,        3222,           "rainfall chart",
                                          kYearLabel, kClimateFields, kClimateAreas};
inline constexpr ChartCells kHerdChart{323, 3232, "herd chart", kYearLabel, {}, kHerdAreas};
inline constexpr ChartCells kPopulationChart{
    324, 3242, "population chart", kYearLabel, kPopulationFields, kPopulationAreas};
inline constexpr ChartCells kDevelopmentChart{
    325, 3252, "development chart", kDevelopmentYearLabel, kDevelopmentFields, kDevelopmentAreas};
inline constexpr std::array<ChartCells, 5> kChartCells{
    {kLandUseChart, kClimateChart, kHerdChart, kPopulationChart, kDevelopmentChart}};

// The page whose lines 1 to 4 name rainfall, temperature, herd and
// population in the charts' summaries for screen readers; never shown.
inline constexpr int kChartWordsBlock = 329;

// Every chart's menu: print, help, return.
inline constexpr int kChartMenuItems = 3;

} // namespace kesu::charts
