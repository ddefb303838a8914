#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <sstream>

namespace platform::web {
namespace {

using K = WebKey::Kind;
using Codes = std::vector<std::uint8_t>;

TEST(WebKeys, BrowserKeysGiveTheOldCodes) {
    struct Case {
        const char* key;
        unsigned modifiers;
        WebKey expected;
    };
    for (const Case& c : {
             Case{"Enter", 0, {K::Codes, {13}}}, Case{"Enter", kShift, {K::Codes, {13}}},
             Case{"Backspace", 0, {K::Codes, {8}}}, Case{"Escape", 0, {K::Codes, {27}}},
             Case{"Delete", 0, {K::Codes, {127}}},
             Case{"Delete", kKeypad, {K::Codes, {0, 83}}}, // the keypad's, without Num Lock
             Case{"Home", 0, {K::Codes, {0, 71}}}, Case{"ArrowUp", kKeypad, {K::Codes, {0, 72}}},
             Case{"PageUp", 0, {K::Codes, {0, 73}}}, Case{"ArrowLeft", 0, {K::Codes, {0, 75}}},
             Case{"ArrowRight", 0, {K::Codes, {0, 77}}}, Case{"End", 0, {K::Codes, {0, 79}}},
             Case{"ArrowDown", 0, {K::Codes, {0, 80}}}, Case{"PageDown", 0, {K::Codes, {0, 81}}},
             Case{"Insert", 0, {K::Codes, {0, 82}}},
             Case{"F1", 0, {K::Codes, {0, 59}}}, Case{"F10", 0, {K::Codes, {0, 68}}},
             Case{"F1", kShift, {K::Codes, {0, 84}}}, Case{"F1", kAlt, {K::Codes, {0, 104}}},
             Case{"F6", kShift, {K::Codes, {0, 89}}}, Case{"F4", 0, {K::Codes, {0, 62}}},
             Case{"F10", kAlt | kShift, {K::Codes, {0, 113}}}, // Alt before Shift
             Case{"PrintScreen", 0, {K::PrintScreen, {}}}, Case{"F12", 0, {K::PrintScreen, {}}},
             Case{"F11", 0, {K::ToggleFullscreen, {}}},
             Case{"Enter", kAlt, {K::ToggleFullscreen, {}}},
             // Typed characters in code page 437, umlauts as on the desktop.
             Case{"a", 0, {K::Codes, {'a'}}}, Case{"A", kShift, {K::Codes, {'A'}}},
             Case{"<", 0, {K::Codes, {'<'}}}, Case{" ", 0, {K::Codes, {' '}}},
             Case{"ä", 0, {K::Codes, {0x84}}}, Case{"Ö", kShift, {K::Codes, {0x99}}},
             Case{"ß", 0, {K::Codes, {0xE1}}},
             Case{"@", kCtrl | kAlt, {K::Codes, {'@'}}}, // AltGr types it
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
        EXPECT_EQ(webKey(c.key, c.modifiers), c.expected) << c.key << " with " << c.modifiers;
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
