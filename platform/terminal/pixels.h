#pragma once
// The graphics screen as real pixels: kitty graphics or sixels, made by chafa,
// over the terminal's first 80 x 25 cells. The screen is cut into tiles of
// 8 x 1 cells (32 x 8 screen pixels); only the tiles whose pixels changed are
// sent again. Kitty tiles go deflated, each under an image id of its own.
#include "platform/graphics.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::terminal {

enum class PixelProtocol : std::uint8_t { Kitty, Sixel };

inline constexpr int kPictureColumns = 80, kPictureRows = 25;

class PixelWriter {
  public:
    // `cellWidth` x `cellHeight`: the terminal's cell in pixels (0: not known,
    // 10 x 20 is taken).
    PixelWriter(PixelProtocol protocol, int cellWidth, int cellHeight);
    ~PixelWriter();
    PixelWriter(const PixelWriter&) = delete;
    PixelWriter& operator=(const PixelWriter&) = delete;

    // The bytes that bring the terminal's picture to `frame`.
    std::string update(const Framebuffer& frame);
    // The picture on the terminal is gone (cleared, resized): all is sent again.
    void invalidate(int cellWidth, int cellHeight);
    // Takes every picture off the screen (kitty keeps them above the text).
    std::string remove() const;

  private:
    // The picture of `tiles` tiles from `firstTile` on in `row`, where it stands.
    std::string tile(const Framebuffer& frame, int firstTile, int tiles, int row);

    PixelProtocol protocol_;
    int cellWidth_, cellHeight_;
    bool valid_ = false;
    Framebuffer shown_;
    void dropCanvases();

    void* termInfo_ = nullptr;         // the chafa description of the terminal's sequences
    std::array<void*, 11> canvases_{}; // chafa canvases by the number of tiles they take
};

} // namespace platform::terminal
