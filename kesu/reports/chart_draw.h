#pragma once
// Small drawing steps the charts share, in window A with the platform's
// drawing state.
#include "kesu/reports/chart_cells.h"
#include "platform/graphics.h"

#include "runtime/real.h"

#include <initializer_list>
#include <string>
#include <string_view>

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

} // namespace kesu
