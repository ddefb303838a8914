#include "platform/graphics.h"

#include "platform/font.h"
#include "platform/whole_degrees.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

std::array<std::uint8_t, 8> fillPatternRows(int pattern) {
    switch (pattern) {
    case kEmptyFill:
        return {0, 0, 0, 0, 0, 0, 0, 0};
    case kThinSlashFill:
        return {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    case kThickSlashFill:
        return {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83};
    case kCloseDotFill:
        return {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00};
    default:
        return {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    }
}

void Graphics::reset() {
    frame_ = Framebuffer{};
    viewport_ = Viewport{};
    colour_ = kWhite;
    fillPattern_ = kSolidFill;
    fillColour_ = kWhite;
    x_ = y_ = 0;
}

void Graphics::clearDevice() {
    frame_.pixels.fill(kBlack);
    x_ = y_ = 0;
}

void Graphics::setViewport(int left, int top, int right, int bottom, bool clip) {
    left = std::clamp(left, 0, kScreenWidth - 1);
    right = std::clamp(right, 0, kScreenWidth - 1);
    top = std::clamp(top, 0, kScreenHeight - 1);
    bottom = std::clamp(bottom, 0, kScreenHeight - 1);
    if (left > right || top > bottom) return; // an empty viewport is refused
    viewport_ = Viewport{left, top, right, bottom, clip};
    x_ = y_ = 0;
}

void Graphics::clearViewport() {
    for (int y = viewport_.top; y <= viewport_.bottom; ++y)
        std::fill_n(&frame_.pixels[y * kScreenWidth + viewport_.left],
                    viewport_.right - viewport_.left + 1, kBlack);
    x_ = y_ = 0;
}

void Graphics::setFillStyle(int pattern, int colour) {
    fillPattern_ = pattern;
    fillColour_ = static_cast<std::uint8_t>(colour & 3);
}

void Graphics::plot(int x, int y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    if (viewport_.clip &&
        (x < viewport_.left || x > viewport_.right || y < viewport_.top || y > viewport_.bottom))
        return;
    frame_.set(x, y, colour);
}

bool Graphics::clipRow(int y, int& x1, int& x2) const {
    if (x1 > x2) std::swap(x1, x2);
    if (y < 0 || y >= kScreenHeight) return false;
    int lo = 0, hi = kScreenWidth - 1;
    if (viewport_.clip) {
        if (y < viewport_.top || y > viewport_.bottom) return false;
        lo = viewport_.left, hi = viewport_.right;
    }
    x1 = std::max(x1, lo), x2 = std::min(x2, hi);
    return x1 <= x2;
}

void Graphics::hline(int x1, int x2, int y, bool fill) {
    if (!clipRow(y, x1, x2)) return;
    std::uint8_t* row = &frame_.pixels[y * kScreenWidth];
    if (!fill) {
        std::fill(row + x1, row + x2 + 1, colour_);
        return;
    }
    std::uint8_t bits = fillPatternRows(fillPattern_)[y & 7];
    for (int x = x1; x <= x2; ++x)
        row[x] = (bits >> (7 - (x & 7)) & 1) ? fillColour_ : kBlack;
}

void Graphics::putPixel(int x, int y, int colour) {
    plot(viewport_.left + x, viewport_.top + y, static_cast<std::uint8_t>(colour & 3));
}

int Graphics::getPixel(int x, int y) const {
    x += viewport_.left, y += viewport_.top;
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    return frame_.at(x, y);
}

void Graphics::line(int x1, int y1, int x2, int y2) {
    // Bresenham: the line is walked from its left end (x-major) or top end
    // (y-major), so both directions give the same pixels; a tie (the true
    // line exactly between two pixels) goes to the pixel farther from that end.
    x1 += viewport_.left, x2 += viewport_.left, y1 += viewport_.top, y2 += viewport_.top;
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx >= dy) {
        if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
        int step = y2 >= y1 ? 1 : -1;
        for (int t = 0; t <= dx; ++t) {
            int offset = dx == 0 ? 0 : (2 * dy * t + dx) / (2 * dx);
            plot(x1 + t, y1 + step * offset, colour_);
        }
    } else {
        if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
        int step = x2 >= x1 ? 1 : -1;
        for (int t = 0; t <= dy; ++t) {
            int offset = (2 * dx * t + dy) / (2 * dy);
            plot(x1 + step * offset, y1 + t, colour_);
        }
    }
}

void Graphics::lineTo(int x, int y) {
    line(x_, y_, x, y);
    x_ = x, y_ = y;
}

void Graphics::rectangle(int left, int top, int right, int bottom) {
    line(left, top, right, top);
    line(right, top, right, bottom);
    line(right, bottom, left, bottom);
    line(left, bottom, left, top);
}

void Graphics::bar(int left, int top, int right, int bottom) {
    if (top > bottom) std::swap(top, bottom);
    for (int y = top; y <= bottom; ++y)
        hline(viewport_.left + left, viewport_.left + right, viewport_.top + y, true);
}

namespace {

// The outline of an ellipse with radii rx, ry in its first quadrant, by the
// midpoint algorithm in whole numbers (decision values times 4): from (0, ry)
// to (rx, 0). A tie (decision value 0) steps inward.
std::vector<std::pair<int, int>> quadrant(int rx, int ry) {
    std::vector<std::pair<int, int>> points;
    if (rx == 0 || ry == 0) {
        for (int x = 0; x <= rx; ++x)
            points.emplace_back(x, 0);
        for (int y = 1; y <= ry; ++y)
            points.emplace_back(0, y);
        return points;
    }
    const std::int64_t rx2 = std::int64_t{rx} * rx, ry2 = std::int64_t{ry} * ry;
    std::int64_t x = 0, y = ry, px = 0, py = 2 * rx2 * y;
    std::int64_t p = 4 * ry2 - 4 * rx2 * ry + rx2;
    while (px < py) {
        points.emplace_back(static_cast<int>(x), static_cast<int>(y));
        ++x, px += 2 * ry2;
        if (p < 0) {
            p += 4 * (ry2 + px);
        } else {
            --y, py -= 2 * rx2;
            p += 4 * (ry2 + px - py);
        }
    }
    p = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
    while (y >= 0) {
        points.emplace_back(static_cast<int>(x), static_cast<int>(y));
        --y, py -= 2 * rx2;
        if (p > 0) {
            p += 4 * (rx2 - py);
        } else {
            ++x, px += 2 * ry2;
            p += 4 * (rx2 - py + px);
        }
    }
    return points;
}

struct Direction {
    double x, y;
};

// The direction of a whole-degree angle; multiples of 45 degrees exactly, so
// that pixels on the axes and diagonals fall on a side by rule, not by rounding,
// and the sines and cosines of one half exactly (30, 60, 120 degrees ...), so
// that a radius ending on a half pixel rounds away from zero in every quadrant.
Direction direction(int degrees) {
    static constexpr Direction kExact[8] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                            {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    degrees = ((degrees % 360) + 360) % 360;
    if (degrees % 45 == 0) return kExact[degrees / 45];
    if (degrees % 30 == 0) {
        const double half = 0.5, root = 0.86602540378443864676;             // sin 60
        const int reference = std::min(degrees % 180, 180 - degrees % 180); // 30 or 60
        const double c = reference == 30 ? root : half, s = reference == 30 ? half : root;
        return {degrees < 90 || degrees > 270 ? c : -c, degrees < 180 ? s : -s};
    }
    return {kWholeDegreeCosSin[degrees][0], kWholeDegreeCosSin[degrees][1]};
}

// Which points around the centre an arc or slice from `start` to `end`
// degrees (counter-clockwise) covers, on the ellipse's parameter plane.
class Sector {
  public:
    Sector(int start, int end, int rx, int ry) : rx_(std::max(rx, 1)), ry_(std::max(ry, 1)) {
        full_ = end - start >= 360;
        int s = ((start % 360) + 360) % 360, e = ((end % 360) + 360) % 360;
        span_ = ((e - s) % 360 + 360) % 360;
        if (span_ == 0 && end > start) full_ = true;
        from_ = direction(s), to_ = direction(e);
    }
    // (dx, dy) in screen pixels from the centre, y downward.
    bool contains(int dx, int dy) const {
        if (full_) return true;
        double px = double(dx) * ry_, py = double(-dy) * rx_;
        double fromSide = from_.x * py - from_.y * px; // >= 0: counter-clockwise of start
        double toSide = to_.x * py - to_.y * px;       // <= 0: clockwise of end
        if (span_ == 0) return fromSide == 0 && from_.x * px + from_.y * py >= 0;
        if (span_ <= 180) return fromSide >= 0 && toSide <= 0;
        return !(fromSide < 0 && toSide > 0);
    }

    // Calls fill(dx1, dx2) for the runs of row dy within [lo, hi] that the
    // sector covers. The side tests are monotone along a row, so the run ends
    // found by bisection are exactly the pixels contains() accepts.
    template <class Fill> void forEachRun(int dy, int lo, int hi, Fill fill) const {
        if (lo > hi) return;
        if (full_) return fill(lo, hi);
        if (span_ == 0) {
            for (int dx = lo; dx <= hi; ++dx)
                if (contains(dx, dy)) fill(dx, dx);
            return;
        }
        double py = double(-dy) * rx_;
        auto fromHolds = [&](int dx) { return from_.x * py - from_.y * (double(dx) * ry_) >= 0; };
        auto toHolds = [&](int dx) { return to_.x * py - to_.y * (double(dx) * ry_) <= 0; };
        auto [a1, b1] = holdingRun(lo, hi, fromHolds);
        auto [a2, b2] = holdingRun(lo, hi, toHolds);
        if (span_ <= 180) {
            int a = std::max(a1, a2), b = std::min(b1, b2);
            if (a <= b) fill(a, b);
            return;
        }
        if (a1 <= b1) fill(a1, b1);
        if (a2 <= b2) fill(a2, b2);
    }

  private:
    // The run of [lo, hi] where a monotone test holds; empty when first > second.
    template <class Test> static std::pair<int, int> holdingRun(int lo, int hi, Test test) {
        bool atLo = test(lo), atHi = test(hi);
        if (atLo == atHi) return atLo ? std::pair{lo, hi} : std::pair{lo, lo - 1};
        int a = lo, b = hi; // test(a) == atLo, test(b) == atHi
        while (b - a > 1) {
            int m = a + (b - a) / 2;
            (test(m) == atLo ? a : b) = m;
        }
        return atLo ? std::pair{lo, a} : std::pair{b, hi};
    }

    int rx_, ry_, span_ = 0;
    bool full_ = false;
    Direction from_{}, to_{};
};

// The end point of a radius at `degrees`, relative to the centre.
std::pair<int, int> radiusEnd(int degrees, int rx, int ry) {
    Direction d = direction(degrees);
    if (degrees % 45 == 0 && d.x != 0 && d.y != 0)
        d = {d.x * 0.70710678118654752, d.y * 0.70710678118654752};
    return {static_cast<int>(std::lround(rx * d.x)), -static_cast<int>(std::lround(ry * d.y))};
}

} // namespace

void Graphics::arc(int x, int y, int startAngle, int endAngle, int radius) {
    if (radius < 0) return;
    int rx = radius, ry = verticalRadius(radius);
    Sector sector(startAngle, endAngle, rx, ry);
    int cx = viewport_.left + x, cy = viewport_.top + y;
    for (auto [qx, qy] : quadrant(rx, ry)) {
        // Each point once, also those on the axes.
        const int signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (int i = 0; i < 4; ++i) {
            if ((qx == 0 && signs[i][0] < 0) || (qy == 0 && signs[i][1] < 0)) continue;
            int dx = qx * signs[i][0], dy = qy * signs[i][1];
            if (sector.contains(dx, dy)) plot(cx + dx, cy + dy, colour_);
        }
    }
}

void Graphics::pieSlice(int x, int y, int startAngle, int endAngle, int radius) {
    if (radius < 0) return;
    int rx = radius, ry = verticalRadius(radius);
    Sector sector(startAngle, endAngle, rx, ry);
    // The widest outline point of each row bounds the fill of that row.
    std::vector<int> halfWidth(static_cast<std::size_t>(ry) + 1, 0);
    for (auto [qx, qy] : quadrant(rx, ry))
        halfWidth[qy] = std::max(halfWidth[qy], qx);
    int cx = viewport_.left + x, cy = viewport_.top + y;
    std::array<std::uint8_t, 8> rows = fillPatternRows(fillPattern_);
    for (int dy = -ry; dy <= ry; ++dy) {
        int w = halfWidth[std::abs(dy)];
        int py = cy + dy, x1 = cx - w, x2 = cx + w;
        if (!clipRow(py, x1, x2)) continue;
        std::uint8_t bits = rows[py & 7];
        std::uint8_t* row = &frame_.pixels[py * kScreenWidth];
        sector.forEachRun(dy, x1 - cx, x2 - cx, [&](int dx1, int dx2) {
            for (int px = cx + dx1; px <= cx + dx2; ++px)
                row[px] = (bits >> (7 - (px & 7)) & 1) ? fillColour_ : kBlack;
        });
    }
    arc(x, y, startAngle, endAngle, radius);
    auto [sx, sy] = radiusEnd(startAngle, rx, ry);
    auto [ex, ey] = radiusEnd(endAngle, rx, ry);
    line(x, y, x + sx, y + sy);
    line(x, y, x + ex, y + ey);
}

namespace {
constexpr std::array<std::uint64_t, 256> kByteMasks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (int bits = 0; bits < 256; ++bits)
        for (int c = 0; c < 8; ++c)
            if (bits & (0x80 >> c)) masks[bits] |= std::uint64_t{0xFF} << (8 * c);
    return masks;
}();
} // namespace

void Graphics::outTextXY(int x, int y, std::string_view cp437Text) {
    int sx = viewport_.left + x, sy = viewport_.top + y;
    for (char ch : cp437Text) {
        bool fits = sx >= 0 && sy >= 0 && sx + 7 < kScreenWidth && sy + 7 < kScreenHeight;
        if (viewport_.clip)
            fits = fits && sx >= viewport_.left && sx + 7 <= viewport_.right &&
                   sy >= viewport_.top && sy + 7 <= viewport_.bottom;
        const Glyph* g = fontGlyph(static_cast<std::uint8_t>(ch));
        if (fits && g)
            for (int r = 0; r < 8; ++r)
                if (std::uint8_t bits = (*g)[r]) {
                    // Eight pixels at once: a byte mask of the set bits, leftmost first.
                    std::uint8_t* row = &frame_.pixels[(sy + r) * kScreenWidth + sx];
                    std::uint64_t mask = kByteMasks[bits], pixels;
                    std::memcpy(&pixels, row, 8);
                    pixels = (pixels & ~mask) | (colour_ * 0x0101010101010101ULL & mask);
                    std::memcpy(row, &pixels, 8);
                }
        sx += 8;
    }
}

} // namespace platform
