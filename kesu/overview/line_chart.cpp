/*
 * Draws line charts as SVG text and supplies the number, colour and escaping helpers that the
 * other pages' code shares. lineChart goes over the points twice: first to find the ranges, from
 * which scaleStep chooses round axis steps, then to place the points by the x and y mappings.
 * Coordinates and scale numbers are both written through fixedDecimals, which works on integers.
 */
#include "kesu/overview/line_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace kesu {

namespace {

// The picture: 640 x 240 units, the plot inside the margins.
constexpr double kWidth = 640, kHeight = 240;
// These leave a plot of 540 by 166 units. The left margin holds the value numbers, the bottom one
// the year numbers and the axis label.
constexpr double kLeft = 84, kRight = 16, kTop = 34, kBottom = 40;

// Distinct on screen and in grey print.
constexpr std::array<std::string_view, 8> kColours = {"#1f5fa8", "#c0392b", "#1e8449", "#8e44ad",
                                                      "#d35400", "#117a8b", "#7d6608", "#555555"};

// A second guard behind the limit on values: no scale ever has more lines.
constexpr int kMaxScaleSteps = 1000;

std::string fixed(double v) {
    return fixedDecimals(v, 1);
}

} // namespace

std::string seriesColour(std::size_t k) {
    // Beyond the fixed colours, k = 8 gives hue 1096 % 360 = 16 at lightness 30, and k = 9 gives
    // hue 153 at 44.
    if (k < kColours.size()) return std::string(kColours[k]);
    // Steps of 137 degrees (near the golden angle) keep neighbours far apart.
    const std::size_t hue = (k * 137) % 360, light = k % 2 == 0 ? 30 : 44;
    return "hsl(" + std::to_string(hue) + ",70%," + std::to_string(light) + "%)";
}

// Expects a finite v. Ties go to the even digit: 2.25 with one decimal is exactly 22.5 tenths, so
// 22 is kept and the result is "2.2".
std::string fixedDecimals(double v, int decimals) {
    // v = mantissa * 2^exponent exactly; the digits of v * 10^decimals,
    // rounded half to even, in a big number of base-10^9 limbs (low first).
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(v), &exponent);
    // A double has 53 significant bits, so this scaling yields a whole number and the cast loses
    // nothing.
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    for (int d = 0; d < decimals; ++d)
        mantissa *= 10; // below 2^57 for up to one decimal, 2^60 for two
    std::vector<std::uint32_t> limbs;
    if (exponent >= 0) {
        // Three limbs hold any 64-bit number, as 2^64 is below 10^27. Each doubling below carries
        // at most 1 into the next limb, and a carry out of the last one adds a limb.
        limbs = {static_cast<std::uint32_t>(mantissa % 1000000000),
                 static_cast<std::uint32_t>(mantissa / 1000000000 % 1000000000),
                 static_cast<std::uint32_t>(mantissa / 1000000000 / 1000000000)};
        for (int k = 0; k < exponent; ++k) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs) {
                const std::uint64_t twice = std::uint64_t{limb} * 2 + carry;
                limb = static_cast<std::uint32_t>(twice % 1000000000);
                carry = static_cast<std::uint32_t>(twice / 1000000000);
            }
            if (carry != 0) limbs.push_back(carry);
        }
    } else {
        const int shift = -exponent;
        // Shifting a 64-bit number by 64 or more is undefined in C++, hence the separate case; the
        // whole part is 0 there.
        std::uint64_t whole = shift >= 64 ? 0 : mantissa >> shift;
        const std::uint64_t rest = shift >= 64 ? mantissa : mantissa - (whole << shift);
        // Compared with half of 2^shift; beyond 64 bits the rest is below it.
        if (shift <= 64) {
            // The shift is between 1 and 64 here, so the bit for one half always fits.
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            if (rest > half || (rest == half && whole % 2 == 1)) ++whole;
        }
        limbs = {static_cast<std::uint32_t>(whole % 1000000000),
                 static_cast<std::uint32_t>(whole / 1000000000 % 1000000000),
                 static_cast<std::uint32_t>(whole / 1000000000 / 1000000000)};
    }
    // Drops empty high limbs but keeps one, so that zero still prints as "0".
    while (limbs.size() > 1 && limbs.back() == 0)
        limbs.pop_back();
    std::string digits = std::to_string(limbs.back());
    for (std::size_t k = limbs.size() - 1; k-- > 0;) {
        // Every limb below the highest stands for nine digits and needs its leading zeros: limbs 5
        // (low) and 12 (high) give "12000000005".
        const std::string part = std::to_string(limbs[k]);
        digits += std::string(9 - part.size(), '0') + part;
    }
    // Pads so that a digit stands before the point: 0.5 with one decimal has the digits "5", which
    // become "05" and then "0.5".
    if (decimals > 0) {
        if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    // The sign is that of v, even when the digits round to zero: -0.04 gives "-0.0".
    return (std::signbit(v) ? "-" : "") + digits;
}

std::string_view seriesDashes(std::size_t k) {
    constexpr std::array<std::string_view, 3> kDashes = {"8 4", "2 3", "10 3 2 3"};
    // Solid for k below 8, then one pattern for each round of eight: 8 to 15 "8 4", 16 to 23 "2
    // 3", 24 to 31 "10 3 2 3", and from 32 the first again.
    return k < kColours.size() ? "" : kDashes[(k / kColours.size() - 1) % kDashes.size()];
}

// False for NaN and the infinities as well as for figures beyond the limit, which keeps them out
// of the axis ranges.
bool onChart(double value) {
    return std::isfinite(value) && std::fabs(value) <= kChartValueLimit;
}

// Finds the smallest step of the form 1, 2 or 5 times a power of ten that covers the span in at
// most the given parts. For 1234 in 5 parts, 200 reaches only 1000, so the step is 500. It is
// never below 1, so axis numbers need no decimals.
double scaleStep(double span, int parts) {
    if (!std::isfinite(span)) return 1e308;
    double power = 1;
    // 10^308 is the last power of ten a double holds.
    for (int exponent = 0; exponent <= 308; ++exponent, power *= 10)
        for (double m : {1.0, 2.0, 5.0})
            if (span <= m * power * parts) return m * power;
    return 1e308;
}

std::string groupedDigits(std::string_view text) {
    std::string grouped;
    if (!text.empty() && text[0] == '-') {
        grouped = "\u2212";
        text.remove_prefix(1);
    }
    // Groups are counted from the right: in "12345" the space goes in at i = 2, where three digits
    // remain. The text should therefore be digits alone after the sign.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && (text.size() - i) % 3 == 0) grouped += "\u2009";
        grouped += text[i];
    }
    return grouped;
}

std::string groupedNumber(double value) {
    const std::string digits = fixedDecimals(std::fabs(value), 0);
    // A small negative such as -0.4 rounds to "0" and gets no minus.
    return groupedDigits((value < 0 && digits != "0" ? "-" : "") + digits);
}

// Also covers double quotes, so the result can stand in a double-quoted attribute. Bytes of UTF-8
// characters pass through unchanged.
std::string escapeHtml(std::string_view text) {
    std::string out;
    for (char c : text)
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    return out;
}

std::string lineChart(std::string_view title, const std::vector<ChartSeries>& series,
                      std::string_view yearLabel) {
    // low and high start at 0, so the value axis includes zero whatever the data.
    double firstYear = 0, lastYear = 0, low = 0, high = 0;
    bool any = false;
    for (const ChartSeries& s : series)
        for (const ChartPoint& p : s.points) {
            if (std::isnan(p.value) || !onChart(p.year)) continue;
            if (!any) firstYear = lastYear = p.year;
            firstYear = std::min(firstYear, p.year);
            lastYear = std::max(lastYear, p.year);
            any = true;
            // A figure too large for the scale still counts for the range of years; y later holds
            // it at the edge.
            if (!onChart(p.value)) continue;
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
    // The value axis starts at 0 (or below it for debts) and ends on a step.
    const double step = scaleStep(high - low, 5);
    double bottom = 0;
    for (int k = 0; bottom > low && k < kMaxScaleSteps; ++k)
        bottom -= step;
    double top = bottom;
    // At least one step is always added, so a chart of nothing but zeros runs from 0 to 1 and y
    // does not divide by zero.
    for (int k = 0; (top < high || top == bottom) && k < kMaxScaleSteps; ++k)
        top += step;
    // A single year, or no points at all, would make x divide by zero.
    if (lastYear == firstYear) lastYear = firstYear + 1;
    const double yearStep = scaleStep(lastYear - firstYear, 10);

    const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
    auto x = [&](double year) {
        return kLeft + (year - firstYear) / (lastYear - firstYear) * plotWidth;
    };
    // A figure beyond the scale sits on its edge.
    auto y = [&](double v) {
        return kTop + (top - std::clamp(v, bottom, top)) / (top - bottom) * plotHeight;
    };

    // The viewBox repeats kWidth and kHeight as literals, so they must change together.
    std::string svg = "<svg class=\"chart\" viewBox=\"0 0 640 240\" role=\"img\" aria-label=\"" +
                      escapeHtml(title) + "\" xmlns=\"http://www.w3.org/2000/svg\">\n";
    svg += "<text class=\"title\" x=\"" + fixed(kLeft) + "\" y=\"20\">" + escapeHtml(title) +
           "</text>\n";
    // The scale of the values: grid lines with their numbers.
    int lines = 0;
    // The line count ends the loop even if v were so large that adding a step no longer changed
    // it.
    for (double v = bottom; v <= top && lines++ <= kMaxScaleSteps; v += step) {
        const std::string at = fixed(y(v));
        svg += "<line class=\"" + std::string(v == 0 ? "zero" : "grid") + "\" x1=\"" +
               fixed(kLeft) + "\" x2=\"" + fixed(kWidth - kRight) + "\" y1=\"" + at + "\" y2=\"" +
               at + "\"/>";
        svg += "<text class=\"scale\" x=\"" + fixed(kLeft - 6) + "\" y=\"" + fixed(y(v) + 4) +
               "\" text-anchor=\"end\">" + groupedNumber(v) + "</text>\n";
    }
    // The years.
    const double firstTick = std::ceil(firstYear / yearStep) * yearStep;
    // Ticks fall on multiples of the step: years 3 to 27 give a step of 5 and ticks at 5, 10, 15,
    // 20 and 25.
    int ticks = 0;
    for (double year = firstTick; year <= lastYear && ticks++ <= kMaxScaleSteps; year += yearStep) {
        const std::string at = fixed(x(year));
        svg += "<line class=\"tick\" x1=\"" + at + "\" x2=\"" + at + "\" y1=\"" +
               fixed(kHeight - kBottom) + "\" y2=\"" + fixed(kHeight - kBottom + 5) + "\"/>";
        svg += "<text class=\"scale\" x=\"" + at + "\" y=\"" + fixed(kHeight - kBottom + 18) +
               "\" text-anchor=\"middle\">" + groupedNumber(year) + "</text>\n";
    }
    svg += "<text class=\"axis\" x=\"" + fixed(kLeft + plotWidth / 2) + "\" y=\"" +
           fixed(kHeight - 4) + "\" text-anchor=\"middle\">" + escapeHtml(yearLabel) + "</text>\n";
    svg += "<rect class=\"frame\" x=\"" + fixed(kLeft) + "\" y=\"" + fixed(kTop) + "\" width=\"" +
           fixed(plotWidth) + "\" height=\"" + fixed(plotHeight) + "\"/>\n";
    for (const ChartSeries& s : series) {
        std::string points;
        // The same test as in the range pass, so each point drawn lies within the year axis. A
        // skipped point leaves no gap: the line joins its neighbours.
        for (const ChartPoint& p : s.points)
            if (!std::isnan(p.value) && onChart(p.year))
                points += (points.empty() ? "" : " ") + fixed(x(p.year)) + "," + fixed(y(p.value));
        const std::string colour = seriesColour(s.colour);
        const std::string_view dashes = seriesDashes(s.colour);
        // The page's script matches data-game with the table and legend, and reads the stroke
        // attribute to restore the colour of a line it brings forward.
        svg += "<polyline class=\"series\" data-game=\"" + std::to_string(s.colour) +
               "\" stroke=\"" + colour + "\"" +
               (dashes.empty() ? "" : " stroke-dasharray=\"" + std::string(dashes) + "\"") +
               " points=\"" + points + "\"><title>" + escapeHtml(s.name) + "</title></polyline>\n";
        // A game of a single year is a dot.
        if (s.points.size() == 1 && !points.empty())
            svg += "<circle cx=\"" + fixed(x(s.points[0].year)) + "\" cy=\"" +
                   fixed(y(s.points[0].value)) + "\" r=\"3\" fill=\"" + colour + "\"/>\n";
    }
    return svg + "</svg>\n";
}

} // namespace kesu
