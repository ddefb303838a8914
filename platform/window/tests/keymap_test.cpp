/*
 * Runs tables of SDL keys and typed strings through keyAction and typedCodes and compares the
 * resulting codes. Each row covers the whole way from the SDL value to the final code, so it fails
 * whether the lookup or translateKey changes. An empty expected value means that the input must
 * produce nothing.
 */
#include "platform/window/keymap.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using K = KeyEvent::Kind;

TEST(WindowKeys, KeysGiveTheOldCodes) {
    struct Case {
        SDL_Keycode key;
        // An int because SDL's modifier flags joined with | have that type; the call narrows it to
        // the 16 bits keyAction takes.
        int modifiers;
        KeyEvent expected;
    };
    // F1 shows how modifiers choose the code: 59 plain, 84 with Shift, 94 with Ctrl, 104 with Alt.
    // Ctrl with a letter gives its place in the alphabet, a = 1 to z = 26. Delete and the keypad's
    // Delete must stay distinct, 127 against extended 83.
    for (const Case& c : {
             Case{SDLK_RETURN, 0, {K::Single, 13}},
             Case{SDLK_KP_ENTER, 0, {K::Single, 13}},
             Case{SDLK_BACKSPACE, 0, {K::Single, 8}},
             Case{SDLK_TAB, 0, {K::Single, 9}},
             Case{SDLK_TAB, KMOD_LSHIFT, {K::Extended, 15}},
             Case{SDLK_ESCAPE, 0, {K::Single, 27}},
             Case{SDLK_DELETE, 0, {K::Single, 127}},
             Case{SDLK_KP_PERIOD, 0, {K::Extended, 83}},
             Case{SDLK_KP_PERIOD, KMOD_NUM, {}}, // typed as '.'
             Case{SDLK_HOME, 0, {K::Extended, 71}},
             Case{SDLK_UP, 0, {K::Extended, 72}},
             Case{SDLK_PAGEUP, 0, {K::Extended, 73}},
             Case{SDLK_LEFT, 0, {K::Extended, 75}},
             Case{SDLK_RIGHT, 0, {K::Extended, 77}},
             Case{SDLK_END, 0, {K::Extended, 79}},
             Case{SDLK_DOWN, 0, {K::Extended, 80}},
             Case{SDLK_PAGEDOWN, 0, {K::Extended, 81}},
             Case{SDLK_INSERT, 0, {K::Extended, 82}},
             Case{SDLK_LEFT, KMOD_RCTRL, {K::Extended, 115}},
             Case{SDLK_F1, 0, {K::Extended, 59}},
             Case{SDLK_F10, 0, {K::Extended, 68}},
             Case{SDLK_F1, KMOD_LSHIFT, {K::Extended, 84}},
             Case{SDLK_F1, KMOD_LCTRL, {K::Extended, 94}},
             Case{SDLK_F1, KMOD_LALT, {K::Extended, 104}},
             Case{SDLK_F12, 0, {K::PrintScreen}},
             Case{SDLK_KP_8, 0, {K::Extended, 72}}, // keypad without Num Lock
             Case{SDLK_KP_3, 0, {K::Extended, 81}},
             Case{SDLK_KP_8, KMOD_NUM, {}},
             Case{SDLK_a, KMOD_LCTRL, {K::Single, 1}},
             Case{SDLK_z, KMOD_RCTRL, {K::Single, 26}},
             Case{SDLK_a, 0, {}},                      // typed text
             Case{SDLK_q, KMOD_LCTRL | KMOD_LALT, {}}, // AltGr: typed text
             Case{SDLK_PRINTSCREEN, 0, {K::PrintScreen}},
             Case{SDLK_F11, 0, {K::ToggleFullscreen}},
             Case{SDLK_RETURN, KMOD_LALT, {K::ToggleFullscreen}},
         }) {
        KeyEvent a = keyAction(c.key, static_cast<std::uint16_t>(c.modifiers));
        // The key name and modifiers identify the failing row, since all rows share this one
        // check.
        EXPECT_EQ(a, c.expected) << SDL_GetKeyName(c.key) << " modifiers " << c.modifiers
                                 << ": kind " << int(a.kind) << " code " << int(a.code);
    }
}

TEST(WindowKeys, TypedTextBecomesCodePage437) {
    struct Case {
        std::string text;
        std::vector<std::uint8_t> codes;
    };
    // Codes are counted per character, not per byte: the seven umlauts and ß take 14 bytes but
    // give seven codes. The literal "\xff" is split from "a" because a hex escape would otherwise
    // take the a as another digit.
    for (const Case& c : {
             Case{"aZ 1", {97, 90, 32, 49}}, Case{"äöüÄÖÜß", {132, 148, 129, 142, 153, 154, 225}},
             Case{"é½", {130, 171}}, Case{"€", {}}, // no code in the character set
             Case{"\x01\x7f", {}},                  // control characters are keys, not text
             Case{"\xe2\x98\xba", {}},              // the face shown for code 1
             Case{"\xff"
                  "a",
                  {97}}, // a broken byte is skipped
         })
        EXPECT_EQ(typedCodes(c.text), c.codes) << c.text;
}

} // namespace
} // namespace platform
