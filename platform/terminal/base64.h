#pragma once
// Base64 (the standard alphabet, padded) as the kitty graphics protocol carries
// its pictures.
#include <optional>
#include <string>
#include <string_view>

namespace platform::terminal {

std::string base64Encode(std::string_view bytes);
// Nothing when `text` is not base64: a wrong character, a length not a
// multiple of 4, or padding before the end.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace platform::terminal
