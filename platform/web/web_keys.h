#pragma once
// The old keyboard's codes for the page's key events. The page hands over a
// key as the browser names it (KeyboardEvent.key: "F1", "ArrowUp", "ä") with
// its modifiers; typed text without a key (touch keyboards) comes as single
// characters the same way. Kept apart from the frontend so that the table can
// be checked natively.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::web {

// Bits of the modifiers the page sends with a key.
inline constexpr unsigned kShift = 1, kCtrl = 2, kAlt = 4, kKeypad = 8;

struct WebKey {
    enum class Kind : std::uint8_t {
        None,             // nothing for the program; the browser may act on it
        Codes,            // `codes` go to the key queue (0 then the code for an extended key)
        PrintScreen,      // the Print key, and F12 as on the desktop
        ToggleFullscreen, // Alt+Enter, F11
    };
    Kind kind = Kind::None;
    std::vector<std::uint8_t> codes;
    bool operator==(const WebKey&) const = default;
};

WebKey webKey(std::string_view key, unsigned modifiers);

// The names of the keys webKey knows besides single characters, separated by
// spaces: the page keeps the browser's own action off just these keys.
std::string namedWebKeys();

} // namespace platform::web
