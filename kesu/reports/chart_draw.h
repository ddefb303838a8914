#pragma once
// Small drawing steps the charts share, in window A with the platform's
// drawing state.
#include "kesu/reports/chart_cells.h"
#include "platform/graphics.h"

#include "runtime/real.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kesu {

platform::Graphics& ChartGraphics();

// FieldOut at a field of the chart tables.
void FieldOutAt(const charts::ChartField& field, std::string_view text);

struct Point {
    int x, y;
};
// An axis end's arrowhead: two lines from the end to the given points.
void Arrowhead(Point end, Point a, Point b);
// Lines through the points, one after the other.
void Polyline(std::initializer_list<Point> points);

// A number text for a four-cell field: real 4.d cut to 4 characters.
std::string FourCellReal(Real v, int decimals);

// A chart's figures in words, for screen readers: what its bars and lines
// show, which the screen's text holds only as block symbols. The words come
// from a page of the text file that is never shown (kChartWordsBlock), a
// line per series.
enum class ChartWord { Rainfall = 1, Temperature, HerdSize, Population };
// The chart's title as its text block and year label show it.
std::string SummaryTitle(const charts::ChartCells& chart, const std::string& yearText);
// "label: value, value, ..."; the values in the order the chart shows them.
std::string SeriesSummary(ChartWord word, const std::vector<std::string>& values);
// The number texts of a series: a real with one decimal, or a whole number.
std::string SummaryReal(Real v);
std::string SummaryInt(long long v);

} // namespace kesu
