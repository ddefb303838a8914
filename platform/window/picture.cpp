/*
 * Converts a machine's text or graphics screen to ARGB pixels and works out where they go in a
 * window. ShownPicture::update compares the screen with its own copy and, on a difference,
 * refreshes the copy and draws from it. fitScreen is independent of the pixels: both picture sizes
 * are stretched into the same rectangle.
 */
#include "platform/window/picture.h"

#include "platform/font.h"

#include <algorithm>

namespace platform {

std::uint32_t argbOfTextColour(int colour) {
    std::uint8_t r, g, b;
    textColourRgb(colour, r, g, b);
    return 0xFF000000u | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

std::uint32_t argbOfGraphicsColour(int colour) {
    // The mask keeps the index within 0..3, so colour 5 is drawn as 1.
    const Rgb& c = kPalette[colour & 3];
    return 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

bool ShownPicture::update(const Machine& machine) {
    ScreenMode mode = machine.mode();
    // Just the copy for the current mode is compared. The other may be stale, but a mode change
    // forces a redraw, and so does the first call, when mode_ is empty.
    bool same =
        mode_ == mode && (mode == ScreenMode::GraphicsMode ? frame_ == machine.graphics().frame()
                                                           : console_ == machine.console());
    if (same) return false;
    mode_ = mode;
    if (mode == ScreenMode::GraphicsMode) {
        frame_ = machine.graphics().frame();
        drawGraphicsPicture(frame_, picture_);
    } else {
        console_ = machine.console();
        drawTextPicture(console_, picture_);
    }
    return true;
}

void drawGraphicsPicture(const Framebuffer& frame, Picture& out) {
    out.width = kScreenWidth, out.height = kScreenHeight;
    out.pixels.resize(std::size_t{kScreenWidth} * kScreenHeight);
    std::uint32_t argb[4];
    for (int c = 0; c < 4; ++c)
        argb[c] = argbOfGraphicsColour(c);
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = argb[frame.pixels[i] & 3];
}

void drawTextPicture(const TextConsole& console, Picture& out) {
    out.width = kTextPictureWidth, out.height = kTextPictureHeight;
    out.pixels.resize(std::size_t{kTextPictureWidth} * kTextPictureHeight);
    static const Glyph kBlank{};
    for (int row = 1; row <= kConsoleRows; ++row)
        for (int column = 1; column <= kConsoleColumns; ++column) {
            const Cell& cell = console.cell(row, column);
            const Glyph* glyph = fontGlyph(cell.ch);
            if (!glyph) glyph = &kBlank;
            std::uint32_t fg = argbOfTextColour(cell.fg), bg = argbOfTextColour(cell.bg);
            bool cursor = console.cursorVisible() && console.cursorRow() == row &&
                          console.cursorColumn() == column;
            for (int y = 0; y < 8; ++y) {
                std::uint8_t bits = (cursor && y >= 6) ? 0xFF : (*glyph)[y];
                // Console rows and columns count from 1, pixels from 0: row 12, column 40, y = 6
                // starts at 94 * 640 + 312 = 60472.
                std::uint32_t* p =
                    &out.pixels[((row - 1) * 8 + y) * kTextPictureWidth + (column - 1) * 8];
                // The highest bit is the leftmost pixel: 0xF0 gives four foreground pixels, then
                // four background.
                for (int x = 0; x < 8; ++x)
                    p[x] = (bits & (0x80 >> x)) ? fg : bg;
            }
        }
}

Rect fitScreen(int width, int height, bool integer) {
    width = std::max(width, 1), height = std::max(height, 1);
    int w = 0, h = 0;
    if (integer) {
        // Both sides grow with a, so the first misfit ends the search: 1280 x 1024 accepts a = 4,
        // b = 5 (1280 x 1000) and stops at 1600 x 1200.
        for (int a = 1;; ++a) {
            int b = (a * 6 * 2 + 5) / 10; // a x 6 / 5, halves up
            if (kScreenWidth * a > width || kScreenHeight * b > height) break;
            w = kScreenWidth * a, h = kScreenHeight * b;
        }
    }
    if (w == 0) {
        // The largest 4:3 rectangle, rounded to whole pixels.
        if (static_cast<long>(width) * 3 <= static_cast<long>(height) * 4)
            w = width, h = std::max(1, static_cast<int>((width * 3L + 2) / 4));
        else
            h = height, w = std::max(1, static_cast<int>((height * 4L + 1) / 3));
    }
    // An odd leftover pixel goes right or below: 300 - 267 = 33 leaves 16 on the left and 17 on
    // the right.
    return Rect{(width - w) / 2, (height - h) / 2, w, h};
}

} // namespace platform
