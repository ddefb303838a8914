#include "platform/key_input.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using K = KeyEvent::Kind;
constexpr KeyEvent kNone{};
constexpr KeyEvent kFull{K::ToggleFullscreen};
constexpr KeyEvent kPrint{K::PrintScreen};
constexpr KeyEvent code(std::uint8_t c) {
    return {K::Single, c};
}
constexpr KeyEvent ext(std::uint8_t c) {
    return {K::Extended, c};
}

// Every frontend's codes for one key, side by side: where they differ is on purpose.
TEST(KeyInput, EachFrontendGivesItsCodes) {
    struct Case {
        KeyInput input;
        KeyEvent inWindow, inTerminal, onPage;
    };
    constexpr unsigned S = kModShift, C = kModCtrl, A = kModAlt;
    using I = InputKey;
    for (const Case& c : {
             Case{{I::Enter}, code(13), code(13), code(13)},
             Case{{I::Enter, S}, code(13), code(13), code(13)},
             Case{{I::Enter, A}, kFull, kFull, kFull},
             Case{{I::Enter, C}, code(13), code(13), kNone},
             Case{{I::Enter, C | A}, kFull, kFull, kFull},
             Case{{I::Backspace}, code(8), code(8), code(8)},
             Case{{I::Esc}, code(27), code(27), code(27)},
             Case{{I::Delete}, code(127), code(127), code(127)},
             Case{{I::KeypadDelete}, ext(83), ext(83), ext(83)},
             Case{{I::KeypadDelete, C}, ext(83), ext(83), kNone},
             // Tab and Shift+Tab move the page's focus; F5 reloads it.
             Case{{I::Tab}, code(9), code(9), kNone},
             Case{{I::Tab, S}, ext(15), ext(15), kNone},
             Case{{I::Tab, C}, code(9), code(9), kNone},
             Case{{I::F5}, ext(63), ext(63), kNone},
             Case{{I::F5, S}, ext(88), ext(88), kNone},
             Case{{I::F1}, ext(59), ext(59), ext(59)},
             Case{{I::F1, S}, ext(84), ext(84), ext(84)},
             Case{{I::F1, C}, ext(94), ext(94), kNone},
             Case{{I::F1, A}, ext(104), ext(104), ext(104)},
             Case{{I::F10, A | S}, ext(113), ext(113), ext(113)}, // Alt before Shift
             Case{{I::F10, C | S}, ext(103), ext(103), kNone},    // Ctrl before Shift
             Case{{I::F10, C | A}, ext(113), ext(113), ext(113)}, // Alt before Ctrl
             // The terminal has no fullscreen: its F11 is the extended key.
             Case{{I::F11}, kFull, ext(133), kFull},
             Case{{I::F11, C}, kFull, ext(133), kFull},
             Case{{I::F12}, kPrint, kPrint, kPrint},
             Case{{I::F12, C}, kPrint, kPrint, kPrint},
             Case{{I::PrintScreen}, kPrint, kPrint, kPrint},
             Case{{I::Home}, ext(71), ext(71), ext(71)},
             Case{{I::ArrowUp}, ext(72), ext(72), ext(72)},
             Case{{I::PgUp}, ext(73), ext(73), ext(73)},
             Case{{I::ArrowLeft}, ext(75), ext(75), ext(75)},
             Case{{I::ArrowRight}, ext(77), ext(77), ext(77)},
             Case{{I::EndKey}, ext(79), ext(79), ext(79)},
             Case{{I::ArrowDown}, ext(80), ext(80), ext(80)},
             Case{{I::PgDn}, ext(81), ext(81), ext(81)},
             Case{{I::Ins}, ext(82), ext(82), ext(82)},
             Case{{I::ArrowLeft, C}, ext(115), ext(115), kNone},
             Case{{I::ArrowUp, S}, ext(72), ext(72), ext(72)}, // no Shift code of its own
             Case{{I::ArrowUp, C}, ext(141), ext(141), kNone},
             Case{{I::ArrowUp, A}, ext(152), ext(152), ext(152)},
             Case{{I::Ins, C}, ext(146), ext(146), kNone},
             // Ctrl with a letter: the window's control codes; the page's browser keeps them.
             Case{{I::LetterKey, C, 'a'}, code(1), kNone, kNone},
             Case{{I::LetterKey, C | S, 'z'}, code(26), kNone, kNone},
             Case{{I::LetterKey, 0, 'a'}, kNone, kNone, kNone},     // typed as text
             Case{{I::LetterKey, C | A, 'q'}, kNone, kNone, kNone}, // AltGr: typed as text
             // A terminal's control bytes come as they are.
             Case{{I::Control, 0, 1}, code(1), code(1), code(1)},
             Case{{I::Control, 0, 0x1f}, code(0x1f), code(0x1f), code(0x1f)},
             // Typed characters in code page 437.
             Case{{I::Unicode, 0, 'a'}, code('a'), code('a'), code('a')},
             Case{{I::Unicode, S, 'A'}, code('A'), code('A'), code('A')},
             Case{{I::Unicode, 0, U'ä'}, code(0x84), code(0x84), code(0x84)},
             Case{{I::Unicode, 0, U'ß'}, code(0xE1), code(0xE1), code(0xE1)},
             Case{{I::Unicode, C, 'c'}, code('c'), code('c'), kNone},
             Case{{I::Unicode, C | A, '@'}, code('@'), code('@'), code('@')},
             Case{{I::Unicode, 0, U'€'}, kNone, kNone, kNone}, // not in the code page
             Case{{I::Unicode, 0, 0x7f}, kNone, kNone, kNone},
             Case{{I::Unicode, 0, 1}, kNone, kNone, kNone},
             Case{{I::Unicode, 0, U'\u263A'}, kNone, kNone, kNone}, // shown for code 1
             // The house shown for code 127: the terminal has always typed it.
             Case{{I::Unicode, 0, U'\u2302'}, kNone, code(127), kNone},
             Case{{I::None}, kNone, kNone, kNone},
         }) {
        const char* names[] = {"window", "terminal", "page"};
        const KeyEvent expected[] = {c.inWindow, c.inTerminal, c.onPage};
        for (int f = 0; f < 3; ++f) {
            KeyEvent got = translateKey(c.input, static_cast<KeyFrontend>(f));
            EXPECT_EQ(got, expected[f])
                << names[f] << ": key " << int(c.input.key) << " modifiers " << c.input.modifiers
                << " character " << std::uint32_t(c.input.character) << " gives kind "
                << int(got.kind) << " code " << int(got.code);
        }
    }
}

} // namespace
} // namespace platform
