#pragma once
// A terminal as far as the pictures go, for the tests: it reads what the
// program wrote (cursor moves, kitty graphics, sixels; the rest is passed
// over), keeps the pictures where they were placed, one over the other, and
// says where what it shows differs from a framebuffer. It is strict: a
// picture it cannot read, one scaled by other than whole cells, a colour not
// of the palette or a picture outside the screen is an error.
#include "platform/graphics.h"
#include "platform/terminal/pixels.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::terminal::test {

class PixelTerminal {
  public:
    PixelTerminal(PixelProtocol protocol, int cellWidth, int cellHeight);

    // Reads more of the program's output; false (with `error()`) at the first
    // escape that breaks the rules above.
    bool feed(std::string_view bytes);
    const std::string& error() const { return error_; }

    // Where the picture shown differs from `frame` ("" where it does not): the
    // first pixel that differs or is not covered, and how many.
    std::string differences(const Framebuffer& frame) const;
    // Kitty images held (placed and not deleted).
    std::size_t images() const { return images_.size(); }

  private:
    bool fail(std::string why);
    bool escape(std::string_view body, char kind);
    bool readKitty(std::string_view body);
    bool readSixel(std::string_view body);

    struct Image {
        int column = 0, row = 0, columns = 0, rows = 0; // cells covered
        std::vector<std::uint8_t> pixels;               // palette colours, 4 x 8 a cell
    };

    PixelProtocol protocol_;
    int cellWidth_, cellHeight_;
    int row_ = 0, column_ = 0;
    std::string pending_;      // an escape not yet complete
    std::string kittyKeys_;    // of an image coming in chunks
    std::string kittyPayload_; // its base64 so far
    std::map<std::uint32_t, Image> images_;
    std::vector<int> sixelPixels_; // the terminal's pixels; -1: nothing drawn
    std::string error_;
};

} // namespace platform::terminal::test
