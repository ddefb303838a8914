#pragma once
// The 320 x 200 four-colour graphics screen: an indexed framebuffer and the drawing
// state of the old graphics interface (viewport, colours, fill, current position).
// Every pixel a drawing call sets is decided here, deterministically; the rules are
// written down in docs/behaviour.md under "Platform".
#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;

// Palette 1 of the four-colour mode.
inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kLightCyan = 1;
inline constexpr std::uint8_t kLightMagenta = 2;
inline constexpr std::uint8_t kWhite = 3;

struct Rgb {
    std::uint8_t r, g, b;
};
inline constexpr std::array<Rgb, 4> kPalette = {Rgb{0x00, 0x00, 0x00}, Rgb{0x55, 0xFF, 0xFF},
                                                Rgb{0xFF, 0x55, 0xFF}, Rgb{0xFF, 0xFF, 0xFF}};

// Fill patterns by their number in the graphics interface. 0 fills with the
// background; a number we do not know fills solid.
inline constexpr int kEmptyFill = 0;
inline constexpr int kSolidFill = 1;
inline constexpr int kThinSlashFill = 3;  // thin lines rising to the right
inline constexpr int kThickSlashFill = 4; // thick lines rising to the right
inline constexpr int kCloseDotFill = 11;  // closely spaced dots

// The 8 bit rows of a fill pattern, bit 7 the leftmost pixel. Anchored to the
// screen: pixel (x, y) is set when bit (7 - x % 8) of row y % 8 is set.
std::array<std::uint8_t, 8> fillPatternRows(int pattern);

// One colour index (0..3) per pixel, row after row.
struct Framebuffer {
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};

    std::uint8_t at(int x, int y) const { return pixels[y * kScreenWidth + x]; }
    void set(int x, int y, std::uint8_t colour) { pixels[y * kScreenWidth + x] = colour; }
    bool operator==(const Framebuffer&) const = default;
};

// Inclusive screen coordinates.
struct Viewport {
    int left = 0, top = 0, right = kScreenWidth - 1, bottom = kScreenHeight - 1;
    bool clip = true;
};

// All coordinates passed to the drawing calls are relative to the viewport's
// top-left corner; with clipping on nothing outside the viewport is touched,
// and nothing outside the screen ever is.
class Graphics {
  public:
    Graphics() { reset(); }

    Framebuffer& frame() { return frame_; }
    const Framebuffer& frame() const { return frame_; }

    // The state after entering the mode: screen black, colour 3, solid fill in
    // colour 3, the whole screen as viewport with clipping on, position (0, 0).
    void reset();
    // Whole screen to colour 0; viewport and colours stay.
    void clearDevice();

    void setViewport(int left, int top, int right, int bottom, bool clip = true);
    const Viewport& viewport() const { return viewport_; }
    // The current viewport to colour 0; the position goes to (0, 0).
    void clearViewport();

    void setColor(int colour) { colour_ = static_cast<std::uint8_t>(colour & 3); }
    int color() const { return colour_; }
    void setFillStyle(int pattern, int colour);

    void putPixel(int x, int y, int colour);
    // Colour of a pixel relative to the viewport; 0 outside the screen.
    int getPixel(int x, int y) const;

    void moveTo(int x, int y) { x_ = x, y_ = y; }
    void lineTo(int x, int y); // draws, then moves the position to (x, y)
    int getX() const { return x_; }
    int getY() const { return y_; }

    void line(int x1, int y1, int x2, int y2); // both ends included
    void rectangle(int left, int top, int right, int bottom);
    void bar(int left, int top, int right, int bottom); // filled, no outline
    // Angles in whole degrees counter-clockwise from the positive x axis;
    // radius horizontal, the vertical radius is verticalRadius(radius).
    void arc(int x, int y, int startAngle, int endAngle, int radius);
    void circle(int x, int y, int radius) { arc(x, y, 0, 360, radius); }
    // Filled with the fill pattern and colour, outlined in the line colour.
    void pieSlice(int x, int y, int startAngle, int endAngle, int radius);
    // Code page 437 text, left/top justified at (x, y), only the glyphs' set
    // pixels in the current colour; a character not wholly inside the viewport
    // (with clipping on) or the screen is not drawn at all.
    void outTextXY(int x, int y, std::string_view cp437Text);

    // The 5/6 aspect correction of a 320 x 200 picture shown at 4:3, rounded.
    static int verticalRadius(int radius) { return (radius * 5 * 2 + 6) / 12; }

  private:
    void plot(int x, int y, std::uint8_t colour); // screen coordinates, clipped
    void hline(int x1, int x2, int y, bool fill); // screen coordinates, clipped
    // Clips a row's span to the screen and, with clipping on, the viewport.
    bool clipRow(int y, int& x1, int& x2) const;

    Framebuffer frame_;
    Viewport viewport_;
    std::uint8_t colour_ = kWhite;
    int fillPattern_ = kSolidFill;
    std::uint8_t fillColour_ = kWhite;
    int x_ = 0, y_ = 0;
};

} // namespace platform
