#pragma once
// What the window shows, worked out without the window: the screen as RGB
// pixels and where that picture sits in a window of a given size.
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/machine.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The text screen is drawn the way the colour adapter drew it: 8 x 8 cells,
// 640 x 200 pixels, shown in the same 4:3 shape as the 320 x 200 graphics.
inline constexpr int kTextPictureWidth = kConsoleColumns * 8;
inline constexpr int kTextPictureHeight = kConsoleRows * 8;

// One 0xAARRGGBB value per pixel, row after row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[y * width + x]; }
};

std::uint32_t argbOfTextColour(int colour);
std::uint32_t argbOfGraphicsColour(int colour);

// The graphics screen in its palette colours, 320 x 200.
void drawGraphicsPicture(const Framebuffer& frame, Picture& out);
// The text screen with our font, 640 x 200: each cell's glyph in its foreground
// colour on its background; the visible cursor underlines its cell (the two
// bottom pixel rows) in that cell's foreground colour.
void drawTextPicture(const TextConsole& console, Picture& out);

// The picture of what a machine shows, drawn again only after the screen changed.
class ShownPicture {
  public:
    // True when the machine's screen differs from the one drawn last; the
    // picture is then drawn anew.
    bool update(const Machine& machine);
    const Picture& picture() const { return picture_; }

  private:
    std::optional<ScreenMode> mode_;
    Framebuffer frame_;
    TextConsole console_;
    Picture picture_;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// Where the 4:3 screen goes in a window of width x height: as large as fits,
// centred, the rest black bars. With `integer` every graphics pixel becomes
// a x b window pixels, a whole and b = a x 6 / 5 rounded, the largest a that
// fits (the text screen's half-width pixels share that rectangle); when not
// even a = 1 fits, the free fit is taken.
Rect fitScreen(int width, int height, bool integer);

} // namespace platform
