#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <sstream>

namespace platform::web {
namespace {

using K = KeyEvent::Kind;
constexpr KeyEvent kFull{K::ToggleFullscreen};
constexpr KeyEvent kPrint{K::PrintScreen};
constexpr KeyEvent code(std::uint8_t c) {
    return {K::Single, c};
}
constexpr KeyEvent ext(std::uint8_t c) {
    return {K::Extended, c};
}

TEST(WebKeys, BrowserKeysGiveTheOldCodes) {
    struct Case {
        const char* key;
        unsigned modifiers;
        KeyEvent expected;
    };
    for (const Case& c : {
             Case{"Enter", 0, code(13)}, Case{"Enter", kShift, code(13)},
             Case{"Backspace", 0, code(8)}, Case{"Escape", 0, code(27)},
             Case{"Delete", 0, code(127)},
             Case{"Delete", kKeypad, ext(83)}, // the keypad's, without Num Lock
             Case{"Home", 0, ext(71)}, Case{"ArrowUp", kKeypad, ext(72)},
             Case{"PageUp", 0, ext(73)}, Case{"ArrowLeft", 0, ext(75)},
             Case{"ArrowRight", 0, ext(77)}, Case{"End", 0, ext(79)}, Case{"ArrowDown", 0, ext(80)},
             Case{"PageDown", 0, ext(81)}, Case{"Insert", 0, ext(82)}, Case{"F1", 0, ext(59)},
             Case{"F10", 0, ext(68)}, Case{"F1", kShift, ext(84)}, Case{"F1", kAlt, ext(104)},
             Case{"F6", kShift, ext(89)}, Case{"F4", 0, ext(62)},
             Case{"F10", kAlt | kShift, ext(113)}, // Alt before Shift
             Case{"PrintScreen", 0, kPrint}, Case{"F12", 0, kPrint}, Case{"F11", 0, kFull},
             Case{"Enter", kAlt, kFull},
             // Typed characters in code page 437, umlauts as on the desktop.
             Case{"a", 0, code('a')}, Case{"A", kShift, code('A')}, Case{"<", 0, code('<')},
             Case{" ", 0, code(' ')}, Case{"ä", 0, code(0x84)}, Case{"Ö", kShift, code(0x99)},
             Case{"ß", 0, code(0xE1)}, Case{"@", kCtrl | kAlt, code('@')}, // AltGr types it
             // The browser's: Tab and Shift+Tab move the focus, F5 reloads, Ctrl with
             // any key (zoom, find, print) is the browser's own; neither game uses them.
             Case{"Tab", 0, {}}, Case{"Tab", kShift, {}}, Case{"F5", 0, {}}, Case{"F5", kShift, {}},
             Case{"c", kCtrl, {}}, Case{"Z", kCtrl | kShift, {}}, Case{"+", kCtrl, {}},
             Case{"ArrowLeft", kCtrl, {}}, Case{"F1", kCtrl, {}}, Case{"Enter", kCtrl, {}},
             // Nothing for the program.
             Case{"1", kCtrl, {}}, Case{"€", 0, {}}, // not in the code page
             Case{"Shift", kShift, {}}, Case{"Dead", 0, {}}, Case{"Unidentified", 0, {}},
             Case{"", 0, {}}, Case{"ab", 0, {}}, Case{"\x7f", 0, {}},
             Case{"\xc3", 0, {}}, // broken UTF-8
         }) {
        KeyEvent got = webKey(c.key, c.modifiers);
        EXPECT_EQ(got, c.expected) << c.key << " with " << c.modifiers << ": kind " << int(got.kind)
                                   << " code " << int(got.code);
    }
}

TEST(WebKeys, EveryNamedKeyIsOneTheTableKnows) {
    std::istringstream names(namedWebKeys());
    int count = 0;
    for (std::string name; names >> name; ++count)
        EXPECT_NE(webKey(name, 0).kind, K::None) << name;
    // F5 and Tab are the browser's.
    EXPECT_EQ(count, 3 + 4 + 18);
    EXPECT_EQ(names.str().find("Tab"), std::string::npos);
}

} // namespace
} // namespace platform::web
