#include "platform/graphics.h"

#include "platform/font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

void Graphics::hline(int x1, int x2, int y, bool fill) {
    if (x1 > x2) std::swap(x1, x2);
    int lo = 0, hi = kScreenWidth - 1;
    if (viewport_.clip) {
        if (y < viewport_.top || y > viewport_.bottom) return;
        lo = viewport_.left, hi = viewport_.right;
    }
    if (y < 0 || y >= kScreenHeight) return;
    x1 = std::max(x1, lo), x2 = std::min(x2, hi);
    if (!fill) {
        for (int x = x1; x <= x2; ++x)
            frame_.set(x, y, colour_);
        return;
    }
    std::uint8_t bits = fillPatternRows(fillPattern_)[y & 7];
    for (int x = x1; x <= x2; ++x)
        frame_.set(x, y, (bits >> (7 - (x & 7)) & 1) ? fillColour_ : kBlack);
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
// that pixels on the axes and diagonals fall on a side by rule, not by rounding.
Direction direction(int degrees) {
    static constexpr Direction kExact[8] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                            {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    degrees = ((degrees % 360) + 360) % 360;
    if (degrees % 45 == 0) return kExact[degrees / 45];
    double a = degrees * 3.14159265358979323846 / 180.0;
    return {std::cos(a), std::sin(a)};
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

  private:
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
        for (int dx = -w; dx <= w; ++dx) {
            if (!sector.contains(dx, dy)) continue;
            int px = cx + dx, py = cy + dy;
            if (px < 0 || py < 0) continue; // off the screen
            bool set = rows[py & 7] >> (7 - (px & 7)) & 1;
            plot(px, py, set ? fillColour_ : kBlack);
        }
    }
    arc(x, y, startAngle, endAngle, radius);
    auto [sx, sy] = radiusEnd(startAngle, rx, ry);
    auto [ex, ey] = radiusEnd(endAngle, rx, ry);
    line(x, y, x + sx, y + sy);
    line(x, y, x + ex, y + ey);
}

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
                for (int c = 0; c < 8; ++c)
                    if ((*g)[r] >> (7 - c) & 1) frame_.set(sx + c, sy + r, colour_);
        sx += 8;
    }
}

} // namespace platform
