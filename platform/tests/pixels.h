#pragma once
// Pixel fixtures: a region of the framebuffer as rows of '.' (colour 0) and
// '1' '2' '3', so expected pictures can be written down by hand.
#include "platform/graphics.h"

#include <string>

namespace platform::test {

inline std::string pixels(const Framebuffer& frame, int left, int top, int width, int height) {
    std::string out;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            int c = frame.at(x, y);
            out += c == 0 ? '.' : static_cast<char>('0' + c);
        }
        out += '\n';
    }
    return out;
}

} // namespace platform::test
