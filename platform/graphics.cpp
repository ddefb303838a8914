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

void Graphics::arc(int x, int y, int startAngle, int endAngle, int radius) {
    (void)x, (void)y, (void)startAngle, (void)endAngle, (void)radius;
}

void Graphics::pieSlice(int x, int y, int startAngle, int endAngle, int radius) {
    (void)x, (void)y, (void)startAngle, (void)endAngle, (void)radius;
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
