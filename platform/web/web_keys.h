#pragma once
// The page's key events as the shared KeyInput. The page hands over a key as
// the browser names it (KeyboardEvent.key: "F1", "ArrowUp", "ä") with its
// modifiers; typed text without a key (touch keyboards) comes as single
// characters the same way. Kept apart from the frontend so that the table can
// be checked natively.
#include "platform/key_input.h"
#include "platform/keys.h"

#include <string>
#include <string_view>

namespace platform::web {

// Bits of the modifiers the page sends with a key.
inline constexpr unsigned kShift = 1, kCtrl = 2, kAlt = 4, kKeypad = 8;

KeyInput webKeyInput(std::string_view key, unsigned modifiers);
// The old keyboard's codes for a key of the page.
KeyEvent webKey(std::string_view key, unsigned modifiers);

// The names of the keys that give the program something besides single
// characters, separated by spaces: the page keeps the browser's own action
// off just these keys.
std::string namedWebKeys();

} // namespace platform::web
