#pragma once
// The old keyboard's codes for what the window receives. Kept apart from the
// window so that the tables can be checked without one. Key and modifier
// values are SDL's (SDL_Keycode, SDL_Keymod), passed as plain integers so
// that this header needs no SDL.
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

struct KeyAction {
    enum class Kind : std::uint8_t {
        None,             // not a key of its own: typed text arrives as text input
        Code,             // one code
        Extended,         // 0 followed by `code`
        PrintScreen,      // the Print key, and F12 as in a terminal
        ToggleFullscreen, // Alt+Enter, F11
    };
    Kind kind = Kind::None;
    std::uint8_t code = 0;
    bool operator==(const KeyAction&) const = default;
};

KeyAction keyAction(std::int32_t keycode, std::uint16_t modifiers);

// The code page 437 codes of typed text (UTF-8); characters without one are
// dropped, and so are control characters.
std::vector<std::uint8_t> typedCodes(std::string_view utf8);

} // namespace platform
