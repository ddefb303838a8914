/*
 * Turns what the window receives into the old keyboard's codes along two paths that meet in
 * translateKey. A key press is looked up by windowKey, which yields a KeyInput with modifier bits;
 * typed UTF-8 is decoded one character at a time. A key whose character arrives as text gives no
 * code on the first path, or it would count twice. No state is kept between calls.
 */
#include "platform/window/keymap.h"

#include "platform/cp437.h"
#include "platform/key_input.h"

#include <SDL.h>

namespace platform {

namespace {

constexpr struct {
    SDL_Keycode sdl;
    InputKey key;
} kWindowKeys[] = {
    {SDLK_RETURN, InputKey::Enter},
    {SDLK_KP_ENTER, InputKey::Enter},
    {SDLK_BACKSPACE, InputKey::Backspace},
    {SDLK_TAB, InputKey::Tab},
    {SDLK_ESCAPE, InputKey::Esc},
    {SDLK_DELETE, InputKey::Delete},
    {SDLK_PRINTSCREEN, InputKey::PrintScreen},
    {SDLK_F1, InputKey::F1},
    {SDLK_F2, InputKey::F2},
    {SDLK_F3, InputKey::F3},
    {SDLK_F4, InputKey::F4},
    {SDLK_F5, InputKey::F5},
    {SDLK_F6, InputKey::F6},
    {SDLK_F7, InputKey::F7},
    {SDLK_F8, InputKey::F8},
    {SDLK_F9, InputKey::F9},
    {SDLK_F10, InputKey::F10},
    {SDLK_F11, InputKey::F11},
    {SDLK_F12, InputKey::F12},
    {SDLK_HOME, InputKey::Home},
    {SDLK_UP, InputKey::ArrowUp},
    {SDLK_PAGEUP, InputKey::PgUp},
    {SDLK_LEFT, InputKey::ArrowLeft},
    {SDLK_RIGHT, InputKey::ArrowRight},
    {SDLK_END, InputKey::EndKey},
    {SDLK_DOWN, InputKey::ArrowDown},
    {SDLK_PAGEDOWN, InputKey::PgDn},
    {SDLK_INSERT, InputKey::Ins},
};

// The keypad without Num Lock acts as the cursor block; its Delete is the
// extended one. With Num Lock it types, through text input.
constexpr struct {
    SDL_Keycode sdl;
    InputKey key;
} kKeypadCursor[] = {
    {SDLK_KP_7, InputKey::Home},       {SDLK_KP_8, InputKey::ArrowUp},
    {SDLK_KP_9, InputKey::PgUp},       {SDLK_KP_4, InputKey::ArrowLeft},
    {SDLK_KP_6, InputKey::ArrowRight}, {SDLK_KP_1, InputKey::EndKey},
    {SDLK_KP_2, InputKey::ArrowDown},  {SDLK_KP_3, InputKey::PgDn},
    {SDLK_KP_0, InputKey::Ins},        {SDLK_KP_PERIOD, InputKey::KeypadDelete},
};

KeyInput windowKey(SDL_Keycode keycode, std::uint16_t modifiers) {
    // SDL's masks cover the left and the right key, so KMOD_RCTRL alone sets kModCtrl.
    unsigned mods = (modifiers & KMOD_SHIFT ? kModShift : 0) |
                    (modifiers & KMOD_CTRL ? kModCtrl : 0) | (modifiers & KMOD_ALT ? kModAlt : 0);
    for (const auto& k : kWindowKeys)
        if (k.sdl == keycode) return {k.key, mods};
    // With Num Lock on, keypad 8 falls through to the empty result, because its digit arrives as
    // typed text; with it off, it becomes ArrowUp.
    if (!(modifiers & KMOD_NUM))
        for (const auto& k : kKeypadCursor)
            if (k.sdl == keycode) return {k.key, mods};
    // Letters come as typed text; the key itself counts only for Ctrl with it.
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return {InputKey::LetterKey, mods, static_cast<char32_t>(keycode)};
    return {};
}

} // namespace

KeyEvent keyAction(std::int32_t keycode, std::uint16_t modifiers) {
    return translateKey(windowKey(keycode, modifiers), KeyFrontend::Window);
}

std::vector<std::uint8_t> typedCodes(std::string_view utf8) {
    std::vector<std::uint8_t> codes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::optional<char32_t> c = decodeUtf8(utf8, pos);
        if (!c) {
            // Stepping over one byte keeps the loop moving after a failed decode: "\xff" followed
            // by "a" still gives 97.
            ++pos;
            continue;
        }
        // Modifiers are 0 because the text already reflects Shift; results other than Single have
        // no one-byte code and are dropped.
        if (KeyEvent key = translateKey({InputKey::Unicode, 0, *c}, KeyFrontend::Window);
            key.kind == KeyEvent::Kind::Single)
            codes.push_back(key.code);
    }
    return codes;
}

} // namespace platform
