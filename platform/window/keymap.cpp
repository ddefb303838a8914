#include "platform/window/keymap.h"

#include "platform/cp437.h"
#include "platform/keys.h"

#include <SDL.h>

namespace platform {

namespace {

// Extended codes of a key plain, with Shift, with Ctrl and with Alt (0: none).
struct Extended {
    SDL_Keycode key;
    std::uint8_t plain, shift, ctrl, alt;
};

constexpr Extended kExtendedKeys[] = {
    {SDLK_F1, 59, 84, 94, 104},      {SDLK_F2, 60, 85, 95, 105},
    {SDLK_F3, 61, 86, 96, 106},      {SDLK_F4, 62, 87, 97, 107},
    {SDLK_F5, 63, 88, 98, 108},      {SDLK_F6, 64, 89, 99, 109},
    {SDLK_F7, 65, 90, 100, 110},     {SDLK_F8, 66, 91, 101, 111},
    {SDLK_F9, 67, 92, 102, 112},     {SDLK_F10, 68, 93, 103, 113},
    {SDLK_HOME, 71, 71, 119, 151},   {SDLK_UP, 72, 72, 141, 152},
    {SDLK_PAGEUP, 73, 73, 132, 153}, {SDLK_LEFT, 75, 75, 115, 155},
    {SDLK_RIGHT, 77, 77, 116, 157},  {SDLK_END, 79, 79, 117, 159},
    {SDLK_DOWN, 80, 80, 145, 154},   {SDLK_PAGEDOWN, 81, 81, 118, 161},
    {SDLK_INSERT, 82, 82, 146, 162},
};

// The keypad without Num Lock acts as the cursor block; its Delete is the
// extended one.
constexpr struct {
    SDL_Keycode key;
    SDL_Keycode as;
} kKeypadCursor[] = {
    {SDLK_KP_7, SDLK_HOME}, {SDLK_KP_8, SDLK_UP},       {SDLK_KP_9, SDLK_PAGEUP},
    {SDLK_KP_4, SDLK_LEFT}, {SDLK_KP_6, SDLK_RIGHT},    {SDLK_KP_1, SDLK_END},
    {SDLK_KP_2, SDLK_DOWN}, {SDLK_KP_3, SDLK_PAGEDOWN}, {SDLK_KP_0, SDLK_INSERT},
};

KeyAction code(std::uint8_t c) {
    return {KeyAction::Kind::Code, c};
}
KeyAction extended(std::uint8_t c) {
    return c ? KeyAction{KeyAction::Kind::Extended, c} : KeyAction{};
}

} // namespace

KeyAction keyAction(std::int32_t keycode, std::uint16_t modifiers) {
    bool shift = modifiers & KMOD_SHIFT, ctrl = modifiers & KMOD_CTRL, alt = modifiers & KMOD_ALT;
    switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (alt) return {KeyAction::Kind::ToggleFullscreen};
        return code(kKeyEnter);
    case SDLK_F11:
        return {KeyAction::Kind::ToggleFullscreen};
    case SDLK_PRINTSCREEN:
    case SDLK_F12: // for desktops that keep the Print key for their own screenshots
        return {KeyAction::Kind::PrintScreen};
    case SDLK_BACKSPACE:
        return code(kKeyBackspace);
    case SDLK_TAB:
        return shift ? extended(15) : code(kKeyTab);
    case SDLK_ESCAPE:
        return code(kKeyEsc);
    case SDLK_DELETE:
        return code(kKeyDelete);
    case SDLK_KP_PERIOD:
        if (!(modifiers & KMOD_NUM)) return extended(kExtDel);
        return {};
    default:
        break;
    }
    if (!(modifiers & KMOD_NUM))
        for (const auto& k : kKeypadCursor)
            if (k.key == keycode) keycode = k.as;
    for (const Extended& e : kExtendedKeys)
        if (e.key == keycode)
            return extended(alt ? e.alt : ctrl ? e.ctrl : shift ? e.shift : e.plain);
    // Ctrl with a letter gives its control code; text input sends none for it.
    if (ctrl && !alt && keycode >= SDLK_a && keycode <= SDLK_z)
        return code(static_cast<std::uint8_t>(keycode - SDLK_a + 1));
    return {};
}

std::vector<std::uint8_t> typedCodes(std::string_view utf8) {
    std::vector<std::uint8_t> codes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::optional<char32_t> c = decodeUtf8(utf8, pos);
        if (!c) {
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
