#pragma once
// One key as any frontend received it, and the one translation into the old
// keyboard's codes that the window, the terminal and the page share. Each
// frontend only names its native key as a KeyInput; what a key gives, and
// which keys a frontend leaves to its host, is decided here.
#include "platform/keys.h"

#include <cstdint>

namespace platform {

enum class InputKey : std::uint8_t {
    None,
    Unicode,   // typed text: `character` as Unicode
    LetterKey, // a letter key pressed (`character` its lower case), for Ctrl with it
    Control,   // a control byte a terminal sent: `character` is its code
    Enter,
    Backspace,
    Tab,
    Esc,
    Delete,
    KeypadDelete, // the keypad's Delete without Num Lock
    PrintScreen,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Home,
    ArrowUp,
    PgUp,
    ArrowLeft,
    ArrowRight,
    EndKey,
    ArrowDown,
    PgDn,
    Ins,
};

// Modifier bits of a KeyInput.
inline constexpr unsigned kModShift = 1, kModCtrl = 2, kModAlt = 4;

struct KeyInput {
    InputKey key = InputKey::None;
    unsigned modifiers = 0;
    char32_t character = 0;
};

enum class KeyFrontend : std::uint8_t { Window, TextTerminal, Page };

KeyEvent translateKey(const KeyInput& input, KeyFrontend frontend);

} // namespace platform
