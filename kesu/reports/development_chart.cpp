// Item 5 of the reports menu, also printed from the print menu: rainfall,
// population and herd over the years played, each on its own scale.
#include "kesu/reports/chart_draw.h"
#include "kesu/reports/chart_frame.h"
#include "kesu/reports/chart_math.h"
#include "kesu/reports/charts.h"
#include "kesu/reports/reports.h"
#include "kesu/screen/editor.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"
#include "runtime/numtext.h"

namespace kesu {

using namespace charts;

namespace {

constexpr Point kOrigin{10, 110};
constexpr int kAxisTop = 16;
constexpr int kAxisRight = 250;
constexpr int kYearStep = 17;

struct SeriesStyle {
    int colour;
    int fullScale; // the value at the axis top, 94 pixels up
    const ChartField& legendLine;
    const ChartField& fullScaleField;
    ChartWord word; // its name in the summary
};

// Rainfall, population, herd: the order of drawing.
const SeriesStyle kSeries[3] = {
    {1, 80, kDevelopmentLegendLines[0], kDevelopmentFullScaleFields[0], ChartWord::Rainfall},
    {3, 1500, kDevelopmentLegendLines[1], kDevelopmentFullScaleFields[1], ChartWord::Population},
    {2, 6000, kDevelopmentLegendLines[2], kDevelopmentFullScaleFields[2], ChartWord::HerdSize},
};

Real SeriesValue(const VillageState& v, int series, int slot) {
    switch (series) {
    case 0:
        return v.rainfallHistory[slot];
    case 1:
        return Real(v.populationHistory[slot]);
    default:
        return Real(v.herdHistory[slot]);
    }
}

// The value of SeriesValue as the summary says it.
std::string SeriesText(const VillageState& v, int series, int slot) {
    switch (series) {
    case 0:
        return SummaryReal(v.rainfallHistory[slot]);
    case 1:
        return SummaryInt(v.populationHistory[slot]);
    default:
        return SummaryInt(v.herdHistory[slot]);
    }
}

// The height of a value above the origin: 94 pixels for the full scale.
int PointY(const SeriesStyle& s, Real value) {
    const Real scale = Real(kOrigin.y - kAxisTop) / Real(s.fullScale);
    return kOrigin.y - ScaledRound(value, scale);
}

void DrawGrid(platform::Graphics& g) {
    g.line(kOrigin.x, kOrigin.y, kOrigin.x, kAxisTop);
    for (int i = 1; i <= 10; ++i)
        g.line(kOrigin.x - 2, kOrigin.y - 9 * i, kOrigin.x + 2, kOrigin.y - 9 * i);
    g.line(kOrigin.x, kOrigin.y, kAxisRight, kOrigin.y);
    for (int i = 1; i <= 14; ++i)
        g.line(kOrigin.x + kYearStep * i, kOrigin.y - 3, kOrigin.x + kYearStep * i, kOrigin.y + 3);
}

} // namespace

void DrawDevelopmentChart(const VillageState& v) {
    ShowTextBlock(kDevelopmentChart.block);
    platform::Graphics& g = ChartGraphics();
    FieldOutAt(kDevelopmentYearLabel, v.yearText);
    const int shown = ShownYears(v.year);
    const int first = kStepHistoryYears + 1 - shown;
    DrawGrid(g);

    // A single year is a dot per series, wholly in the series' colour.
    if (shown == 1) {
        for (int s = 0; s < 3; ++s) {
            g.setColor(kSeries[s].colour);
            g.setFillStyle(platform::kSolidFill, kSeries[s].colour);
            g.pieSlice(kOrigin.x, PointY(kSeries[s], SeriesValue(v, s, kStepHistoryYears)), 0, 360,
                       2);
        }
    }

    for (int s = 0; s < 3; ++s) {
        const SeriesStyle& series = kSeries[s];
        g.setColor(series.colour);
        if (shown >= 1) {
            g.moveTo(kOrigin.x, PointY(series, SeriesValue(v, s, first)));
            for (int k = 1; k <= shown - 1; ++k)
                g.lineTo(kOrigin.x + kYearStep * k, PointY(series, SeriesValue(v, s, first + k)));
        }
        const ChartField& legend = series.legendLine;
        ClearField(legend.x, legend.y, legend.cells);
        g.line(legend.x, legend.y + 4, legend.x + 15, legend.y + 4);
        FieldOutAt(series.fullScaleField, intText(series.fullScale, 4));
    }
}

void DrawDevelopmentChart() {
    DrawDevelopmentChart(currentVillage());
}

// Each line's points in words, the earliest year first.
std::vector<std::string> DevelopmentSummary(const VillageState& v) {
    const int shown = ShownYears(v.year);
    const int first = kStepHistoryYears + 1 - shown;
    std::vector<std::string> lines{SummaryTitle(kDevelopmentChart, v.yearText)};
    for (int s = 0; s < 3; ++s) {
        std::vector<std::string> values;
        for (int k = 0; k < shown; ++k)
            values.push_back(SeriesText(v, s, first + k));
        lines.push_back(SeriesSummary(kSeries[s].word, values));
    }
    return lines;
}

void ShowDevelopmentChart() {
    RunChartFrame(
        charts::kDevelopmentChart, [] { DrawDevelopmentChart(currentVillage()); },
        [] { return DevelopmentSummary(currentVillage()); });
}

} // namespace kesu
