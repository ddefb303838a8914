#pragma once
// Indexed PNG pictures of the graphics screen (four palette entries, 2 bits a pixel).
#include "platform/graphics.h"

#include <optional>
#include <string>

namespace platform {

// Writes the picture; false (and no file left behind) on failure. With
// `exclusive` an existing file is never overwritten.
bool writeScreenPng(const std::string& path, const Framebuffer& frame, bool exclusive = false);
// The rectangle of the screen (screen pixels, inside the screen) as an indexed
// PNG in memory, deflated at a moderate level: quick to make, small to send.
std::string screenPngBytes(const Framebuffer& frame, int left, int top, int width, int height);
// Reads a 320 x 200 picture written by writeScreenPng back into colour indices.
std::optional<Framebuffer> readScreenPng(const std::string& path);

} // namespace platform
