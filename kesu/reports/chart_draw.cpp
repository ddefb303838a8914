/*
 * Turns the charts' fields and points into calls on the current machine's graphics, which are
 * fetched anew in each call. No colour is set here, so lines take the one the caller chose last.
 */
#include "kesu/reports/chart_draw.h"

#include "kesu/screen/editor.h"
#include "platform/machine.h"
#include "runtime/numtext.h"

namespace kesu {

platform::Graphics& ChartGraphics() {
    return platform::machine().graphics();
}

void FieldOutAt(const charts::ChartField& field, std::string_view text) {
    FieldOut(field.x, field.y, field.cells, text);
}

void Arrowhead(Point end, Point a, Point b) {
    platform::Graphics& g = ChartGraphics();
    g.line(end.x, end.y, a.x, a.y);
    g.line(end.x, end.y, b.x, b.y);
}

void Polyline(std::initializer_list<Point> points) {
    platform::Graphics& g = ChartGraphics();
    const Point* previous = nullptr;
    for (const Point& p : points) {
        // The first point only starts the path: n points give n - 1 lines.
        if (previous) g.line(previous->x, previous->y, p.x, p.y);
        previous = &p;
    }
}

std::string FourCellReal(Real v, int decimals) {
    // 100 with one decimal is "100.0", one character more than the field has cells.
    return cutText(realText(v, 4, decimals), 4);
}

} // namespace kesu
