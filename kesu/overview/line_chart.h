#pragma once
// Line charts over the years as inline SVG, with a scale on both axes.
#include <string>
#include <string_view>
#include <vector>

namespace kesu {

struct ChartPoint {
    double year;
    double value;
};

struct ChartSeries {
    std::string name;       // UTF-8, escaped here
    std::size_t colour = 0; // drawn in seriesColour(colour)
    std::vector<ChartPoint> points;
};

// Figures beyond this (or not finite) are far outside any game: the scale
// leaves them out and they are drawn at the chart's edge (not a number: not
// drawn). Below it, every whole number is exact in a double.
inline constexpr double kChartValueLimit = 1e15;
bool onChart(double value);

// A chart headed `title`, one line for each series (marked data-game="colour"
// for the page's highlighting), the year axis labelled `yearLabel`.
std::string lineChart(std::string_view title, const std::vector<ChartSeries>& series,
                      std::string_view yearLabel = "Jahr");

// The colour of line k: eight picked colours, then hues spread round the
// colour wheel at two lightnesses, so that no two of a class are alike.
std::string seriesColour(std::size_t k);
// The dashes of line k: solid for the first eight, then three patterns in turn.
std::string_view seriesDashes(std::size_t k);

// A step of 1, 2 or 5 times a power of ten that cuts `span` into at most
// `parts` pieces (at least 1); a span that is not finite gets the largest step.
double scaleStep(double span, int parts);

// A whole number's text ("-1234567") with thin spaces between groups of three
// digits and "−" for the minus, as in print.
std::string groupedDigits(std::string_view text);
// The same for a value of a scale.
std::string groupedNumber(double value);

// v with `decimals` (0 to 2) digits after the point, rounded half to even on
// its exact value: the text of the C++ library's fixed format, which the
// browser build's library lacks.
std::string fixedDecimals(double v, int decimals);

// Text for HTML: & < > " escaped.
std::string escapeHtml(std::string_view text);

} // namespace kesu
