#pragma once
// The graphics screen as real pixels over the terminal's first 80 x 25 cells:
// kitty graphics or sixels, made straight from the four-colour framebuffer.
// Only what changed is sent again: the changed cells are gathered into a few
// rectangles of whole cells, and each rectangle goes as one picture that
// covers what was there (kitty: an indexed PNG in the screen's own pixels,
// scaled by the terminal; sixels: the terminal's pixels in the four colours).
#include "platform/graphics.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::terminal {

enum class PixelProtocol : std::uint8_t { Kitty, Sixel };

inline constexpr int kPictureColumns = 80, kPictureRows = 25;
// Screen pixels per terminal cell.
inline constexpr int kCellPixelsAcross = kScreenWidth / kPictureColumns;
inline constexpr int kCellPixelsDown = kScreenHeight / kPictureRows;

// A rectangle of whole terminal cells, from 0.
struct CellRect {
    int column = 0, row = 0, columns = 0, rows = 0;
    bool operator==(const CellRect&) const = default;
};

// The cells whose pixels differ between `a` and `b`, gathered into
// rectangles: a run of changed rows is cut where no row of it changed for
// more than `gap` columns, and runs less than `rowGap` rows apart are joined.
std::vector<CellRect> changedRects(const Framebuffer& a, const Framebuffer& b, int gap, int rowGap);

// One sixel pass of one colour across a band, the band cut into spans of
// columns alike (`widths`): each span's sixel sets every bit of `must` and
// none outside `allowed`. Picks the values that take the fewest bytes as runs
// (a repeat or the sixels themselves, whichever is shorter; nothing after the
// last bit set); where a run may set more bits, it sets all it may, so that
// the passes before it may draw over them too. Returns the bytes; `values`
// gets one value a span.
int cheapestSixelPass(const std::vector<int>& widths, const std::vector<std::uint8_t>& must,
                      const std::vector<std::uint8_t>& allowed, std::vector<std::uint8_t>& values);

class PixelWriter {
  public:
    // `cellWidth` x `cellHeight`: the terminal's cell in pixels (0: not known,
    // 10 x 20 is taken).
    PixelWriter(PixelProtocol protocol, int cellWidth, int cellHeight);

    // The bytes that bring the terminal's picture to `frame`.
    std::string update(const Framebuffer& frame);
    // The picture on the terminal is gone (cleared, resized): all is sent again.
    void invalidate(int cellWidth, int cellHeight);
    // Takes every picture off the screen (kitty keeps them above the text).
    std::string remove() const;

  private:
    void writeKitty(std::string& out, const Framebuffer& frame, const CellRect& r);
    // `before`: what the terminal shows now, or null when nothing is known.
    void writeSixel(std::string& out, const Framebuffer& frame, const Framebuffer* before,
                    const CellRect& r) const;

    PixelProtocol protocol_;
    int cellWidth_, cellHeight_;
    bool valid_ = false;
    Framebuffer shown_;
    // Kitty: the image on top in each cell, and how many cells each image
    // still shows; an image that shows none is deleted.
    std::uint32_t nextId_ = 1;
    std::array<std::uint32_t, kPictureColumns * kPictureRows> owner_{};
    std::vector<std::pair<std::uint32_t, int>> visible_; // image id, cells shown
};

} // namespace platform::terminal
