/*
 * Gives the charts thin drawing steps on the current machine's graphics and the texts for their
 * numbers and summaries. The line helpers set no colour, so the caller's last one applies. Summary
 * words come from text-block pages, lose their layout blanks and become UTF-8 before the year or
 * values are added.
 */
#include "kesu/reports/chart_draw.h"

#include "kesu/screen/editor.h"
#include "kesu/screen/textblocks.h"
#include "platform/cp437.h"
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
        if (previous) g.line(previous->x, previous->y, p.x, p.y);
        previous = &p;
    }
}

std::string FourCellReal(Real v, int decimals) {
    return cutText(realText(v, 4, decimals), 4);
}

namespace {
// Words without the blanks that place them on the screen: one between words.
std::string JoinedWords(std::string_view text) {
    std::string words;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A blank counts only after a word character: "  AB   C " becomes "AB C " in this loop,
        // and the last blank is dropped after it.
        if (text[i] != ' ')
            words += text[i];
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}
// A line of a page as the screen reads it (UTF-8).
std::string PageWords(int block, int line) {
    // Lines count from 1; a line of 0 would wrap to a huge index.
    return platform::cp437ToUtf8(
        JoinedWords(getTextBlock(block).lines[static_cast<std::size_t>(line - 1)]));
}
} // namespace

std::string SummaryTitle(const charts::ChartCells& chart, const std::string& yearText) {
    // yearText can bring its own blank, as in " 20", so the joined title is reduced to single
    // blanks again.
    return JoinedWords(PageWords(chart.block, 1) + ' ' + yearText);
}

std::string SeriesSummary(ChartWord word, const std::vector<std::string>& values) {
    // The enumerator's value is the line number on the page, so both must keep the same order.
    std::string line = PageWords(charts::kChartWordsBlock, static_cast<int>(word)) + ':';
    for (std::size_t i = 0; i < values.size(); ++i)
        line += (i == 0 ? " " : ", ") + values[i];
    return line;
}

std::string SummaryReal(Real v) {
    return realText(v, 0, 1);
}

std::string SummaryInt(long long v) {
    return intText(v, 0);
}

} // namespace kesu
