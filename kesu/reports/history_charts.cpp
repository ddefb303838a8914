// Items 2 to 4 of the reports menu: one bar per year of a history, over the
// same design of axes, scale and base line.
#include "kesu/reports/chart_draw.h"
#include "kesu/reports/chart_frame.h"
#include "kesu/reports/chart_math.h"
#include "kesu/reports/charts.h"
#include "kesu/screen/editor.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"
#include "runtime/numtext.h"

namespace kesu {

using namespace charts;
using namespace kesu::literals;

namespace {

struct BarDesign {
    int colour;     // bar fill, pattern 1
    Real scale;     // pixels per unit
    int width;      // of a bar
    int left;       // x0
    int base;       // yb
    int bottom;     // where a bar ends below
    int zeroColour; // the base-line segment of a year whose bar has no height
};

// The bars of positions 1 to count, left to right, position k showing
// value(k). The fill is set first; a year of height 0 is a segment of the
// base line in its colour, which stays the line colour afterwards.
template <class Value> void DrawBars(const BarDesign& d, int count, Value value) {
    platform::Graphics& g = ChartGraphics();
    g.setFillStyle(platform::kSolidFill, d.colour);
    for (int k = 1; k <= count; ++k) {
        const int h = ScaledRound(Real(value(k)), d.scale);
        const int x1 = d.left + (k - 1) * d.width, x2 = d.left + k * d.width;
        if (h != 0) {
            g.bar(x1, d.base - h, x2, d.bottom);
        } else {
            g.setColor(d.zeroColour);
            g.line(x1, d.base, x2, d.base);
        }
    }
}

// The years played of a history, n = ShownYears(year) of them: position k
// of 1 to n shows slot 15 - n + k, the latest at the right.
template <class T, int N> T PlayedYear(const Array1<T, N>& history, int shown, int k) {
    return history[N - shown + k];
}
template <class T, int N>
void DrawPlayedYears(const BarDesign& d, const Array1<T, N>& history, int year) {
    const int shown = ShownYears(year);
    DrawBars(d, shown, [&](int k) { return PlayedYear(history, shown, k); });
}
template <class T, int N>
std::vector<std::string> PlayedYearTexts(const Array1<T, N>& history, int year) {
    const int shown = ShownYears(year);
    std::vector<std::string> texts;
    for (int k = 1; k <= shown; ++k)
        texts.push_back(SummaryInt(PlayedYear(history, shown, k)));
    return texts;
}

// The three designs; made when drawn, so that no real is read from text
// before the program has started.
BarDesign ClimateBars() {
    return {1, 1.6_r, 13, 26, 136, 135, 3};
}
BarDesign HerdBars() {
    return {2, 0.016_r, 12, 42, 136, 136, 2};
}
BarDesign PopulationBars() {
    return {3, 0.032_r, 11, 42, 72, 72, 3};
}

} // namespace

void DrawClimateChart(const VillageState& v) {
    ShowTextBlock(kClimateChart.block);
    platform::Graphics& g = ChartGraphics();
    g.setColor(3);
    Polyline({{26, 24}, {26, 136}, {221, 136}, {221, 24}});
    Arrowhead({26, 24}, {23, 29}, {29, 29});
    Arrowhead({221, 24}, {218, 29}, {224, 29});
    const BarDesign d = ClimateBars();
    DrawBars(d, kStepHistoryYears, [&](int k) { return v.rainfallHistory[k]; });

    g.bar(kClimateLegendSquare.left, kClimateLegendSquare.top, kClimateLegendSquare.right,
          kClimateLegendSquare.bottom);

    // Each point over the middle of its year's bar: Round(13 / 2) = 7.
    g.setColor(2);
    const int middle = roundHalfAway(ext(Real(d.width) / Real(2)));
    g.moveTo(d.left + middle, d.base - ScaledRound(v.temperatureHistory[1], d.scale));
    for (int i = 2; i <= kStepHistoryYears; ++i)
        g.lineTo(d.left + (i - 1) * d.width + middle,
                 d.base - ScaledRound(v.temperatureHistory[i], d.scale));

    ClearField(kClimateLegendLineCell.x, kClimateLegendLineCell.y, kClimateLegendLineCell.cells);
    g.line(kClimateLegendLineCell.x, kClimateLegendLineCell.y + 4, kClimateLegendLineCell.x + 7,
           kClimateLegendLineCell.y + 4);

    g.setColor(3);
    FieldOutAt(kYearLabel, v.yearText);
}

void DrawHerdChart(const VillageState& v) {
    ShowTextBlock(kHerdChart.block);
    platform::Graphics& g = ChartGraphics();
    g.setColor(3);
    Polyline({{42, 24}, {42, 136}, {237, 136}});
    Arrowhead({42, 24}, {39, 29}, {45, 29});
    Arrowhead({237, 136}, {232, 133}, {232, 139});
    DrawPlayedYears(HerdBars(), v.herdHistory, v.year);
    g.setColor(3);
    FieldOutAt(kYearLabel, v.yearText);
}

void DrawPopulationChart(const VillageState& v) {
    ShowTextBlock(kPopulationChart.block);
    platform::Graphics& g = ChartGraphics();
    g.setColor(3);
    Polyline({{42, 8}, {42, 72}, {230, 72}});
    Arrowhead({42, 8}, {39, 13}, {45, 13});
    Arrowhead({230, 72}, {225, 69}, {225, 75});
    DrawPlayedYears(PopulationBars(), v.populationHistory, v.year);

    // The age classes as horizontal bars, the largest 48 pixels long. With
    // all classes 0, or no inhabitants, there are no bars and the shares are 0.
    int largest = 0;
    for (int k = 1; k <= 4; ++k)
        if (v.ageClass[k] > largest) largest = v.ageClass[k];
    const bool bars = largest != 0 && v.populationTotal != 0;
    for (int k = 4; k >= 1; --k) {
        const int row = 4 - k;
        const int y = kAgeRowTop + 8 * row;
        if (bars) {
            const int length =
                ScaledRound(Real(v.ageClass[k]) / Real(largest), Real(kAgeBarLength));
            g.bar(kAgeBarLeft, y, kAgeBarLeft + length, y + 8);
        }
        const Real share = v.populationTotal != 0
                               ? Real(v.ageClass[k]) / Real(v.populationTotal) * Real(100)
                               : Real(0);
        FieldOutAt(kAgeClassNumberFields[row], intText(v.ageClass[k], 4));
        FieldOutAt(kAgeClassShareFields[row], FourCellReal(share, 1));
    }
    FieldOutAt(kInhabitantsField, intText(v.populationTotal, 4));
    FieldOutAt(kYearLabel, v.yearText);
    g.setColor(3);
}

// The bars and lines in words, left to right; the age classes stand on the
// screen as numbers already.
std::vector<std::string> ClimateSummary(const VillageState& v) {
    std::vector<std::string> rain, temperature;
    for (int k = 1; k <= kStepHistoryYears; ++k) {
        rain.push_back(SummaryReal(v.rainfallHistory[k]));
        temperature.push_back(SummaryReal(v.temperatureHistory[k]));
    }
    return {SummaryTitle(kClimateChart, v.yearText), SeriesSummary(ChartWord::Rainfall, rain),
            SeriesSummary(ChartWord::Temperature, temperature)};
}

std::vector<std::string> HerdSummary(const VillageState& v) {
    return {SummaryTitle(kHerdChart, v.yearText),
            SeriesSummary(ChartWord::HerdSize, PlayedYearTexts(v.herdHistory, v.year))};
}

std::vector<std::string> PopulationSummary(const VillageState& v) {
    return {SummaryTitle(kPopulationChart, v.yearText),
            SeriesSummary(ChartWord::Population, PlayedYearTexts(v.populationHistory, v.year))};
}

void ShowClimateChart() {
    RunChartFrame(
        charts::kClimateChart, [] { DrawClimateChart(currentVillage()); },
        [] { return ClimateSummary(currentVillage()); });
}

void ShowHerdChart() {
    RunChartFrame(
        charts::kHerdChart, [] { DrawHerdChart(currentVillage()); },
        [] { return HerdSummary(currentVillage()); });
}

void ShowPopulationChart() {
    RunChartFrame(
        charts::kPopulationChart, [] { DrawPopulationChart(currentVillage()); },
        [] { return PopulationSummary(currentVillage()); });
}

} // namespace kesu
