/*
 * Turns SDL key presses and typed UTF-8 text into the old keyboard's codes. keyAction handles keys
 * that have a meaning of their own: control keys, cursor and function keys, Ctrl with a letter,
 * and the actions for fullscreen and Print. Ordinary characters get an empty event there and go
 * through typedCodes instead, which maps text to code page 437. Both are free of state, so the
 * result depends on the arguments alone.
 */
#include "platform/window/keymap.h"

#include "platform/cp437.h"
#include "platform/keys.h"

#include <SDL.h>

namespace platform {

namespace {

constexpr struct {
    SDL_Keycode sdl;
    NamedKey key;
} kNamedKeys[] = {
    {SDLK_F1, NamedKey::F1},         {SDLK_F2, NamedKey::F2},       {SDLK_F3, NamedKey::F3},
    {SDLK_F4, NamedKey::F4},         {SDLK_F5, NamedKey::F5},       {SDLK_F6, NamedKey::F6},
    {SDLK_F7, NamedKey::F7},         {SDLK_F8, NamedKey::F8},       {SDLK_F9, NamedKey::F9},
    {SDLK_F10, NamedKey::F10},       {SDLK_HOME, NamedKey::Home},   {SDLK_UP, NamedKey::Up},
    {SDLK_PAGEUP, NamedKey::PgUp},   {SDLK_LEFT, NamedKey::Left},   {SDLK_RIGHT, NamedKey::Right},
    {SDLK_END, NamedKey::End},       {SDLK_DOWN, NamedKey::Down},   {SDLK_PAGEDOWN, NamedKey::PgDn},
    {SDLK_INSERT, NamedKey::Ins},
};

// The keypad without Num Lock acts as the cursor block; its Delete is the
// extended one.
constexpr struct {
    // The keypad key is replaced by `as`, which must itself be in kNamedKeys to have any effect.
    SDL_Keycode key;
    SDL_Keycode as;
} kKeypadCursor[] = {
    {SDLK_KP_7, SDLK_HOME}, {SDLK_KP_8, SDLK_UP},       {SDLK_KP_9, SDLK_PAGEUP},
    {SDLK_KP_4, SDLK_LEFT}, {SDLK_KP_6, SDLK_RIGHT},    {SDLK_KP_1, SDLK_END},
    {SDLK_KP_2, SDLK_DOWN}, {SDLK_KP_3, SDLK_PAGEDOWN}, {SDLK_KP_0, SDLK_INSERT},
};

} // namespace

// Fixed keys are decided in the switch; the rest pass through the keypad table, the named keys and
// finally Ctrl with a letter, where Ctrl+C gives 3 and Ctrl+Z gives 26.
KeyEvent keyAction(std::int32_t keycode, std::uint16_t modifiers) {
    bool shift = modifiers & KMOD_SHIFT, ctrl = modifiers & KMOD_CTRL, alt = modifiers & KMOD_ALT;
    switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (alt) return {KeyEvent::Kind::ToggleFullscreen};
        return codeKey(kKeyEnter);
    case SDLK_F11:
        return {KeyEvent::Kind::ToggleFullscreen};
    case SDLK_PRINTSCREEN:
    case SDLK_F12: // for desktops that keep the Print key for their own screenshots
        return {KeyEvent::Kind::PrintScreen};
    case SDLK_BACKSPACE:
        return codeKey(kKeyBackspace);
    case SDLK_TAB:
        return shift ? extendedKey(kExtShiftTab) : codeKey(kKeyTab);
    case SDLK_ESCAPE:
        return codeKey(kKeyEsc);
    case SDLK_DELETE:
        return codeKey(kKeyDelete);
    case SDLK_KP_PERIOD:
        // With Num Lock on, the key types a character and so gives no event here.
        if (!(modifiers & KMOD_NUM)) return extendedKey(kExtDel);
        return {};
    default:
        break;
    }
    // Must come before the search below, which then sees the replaced key: keypad 8 without Num
    // Lock becomes SDLK_UP and finds NamedKey::Up.
    if (!(modifiers & KMOD_NUM))
        for (const auto& k : kKeypadCursor)
            if (k.key == keycode) keycode = k.as;
    for (const auto& k : kNamedKeys)
        if (k.sdl == keycode) {
            const ExtendedKey& e = codesOf(k.key);
            // One modifier decides when several are held: Alt before Ctrl before Shift, so
            // Alt+Shift+F10 takes the Alt code.
            return extendedKey(alt ? e.alt : ctrl ? e.ctrl : shift ? e.shift : e.plain);
        }
    // Ctrl with a letter gives its control code; text input sends none for it.
    if (ctrl && !alt && keycode >= SDLK_a && keycode <= SDLK_z)
        return codeKey(static_cast<std::uint8_t>(keycode - SDLK_a + 1));
    return {};
}

std::vector<std::uint8_t> typedCodes(std::string_view utf8) {
    std::vector<std::uint8_t> codes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // A successful decode moves pos past the character; the loop has no other step forward in
        // that case.
        std::optional<char32_t> c = decodeUtf8(utf8, pos);
        if (!c) {
            // Skips a single byte of broken UTF-8, so the loop ends and valid characters after it
            // are still found.
            ++pos;
            continue;
        }
        if (*c < 32 || *c == 127) continue;
        if (std::optional<std::uint8_t> code = unicodeToCp437(*c);
            code && *code >= 32 && *code != 127)
            codes.push_back(*code);
    }
    return codes;
}

} // namespace platform
