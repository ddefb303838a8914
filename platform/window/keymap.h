#pragma once
// The old keyboard's codes for what the window receives. Kept apart from the
// window so that the tables can be checked without one. Key and modifier
// values are SDL's (SDL_Keycode, SDL_Keymod), passed as plain integers so
// that this header needs no SDL.
#include "platform/keys.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

KeyEvent keyAction(std::int32_t keycode, std::uint16_t modifiers);

// The code page 437 codes of typed text (UTF-8); characters without one are
// dropped, and so are control characters.
std::vector<std::uint8_t> typedCodes(std::string_view utf8);

} // namespace platform
