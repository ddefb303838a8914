#include "platform/web/web_keys.h"

#include "platform/cp437.h"
#include "platform/keys.h"

namespace platform::web {

namespace {

// Extended codes of a key plain, with Shift, with Ctrl and with Alt (0: none),
// as the old keyboard gave them.
struct Extended {
    std::string_view key;
    std::uint8_t plain, shift, ctrl, alt;
};

constexpr Extended kExtendedKeys[] = {
    {"F1", 59, 84, 94, 104},      {"F2", 60, 85, 95, 105},         {"F3", 61, 86, 96, 106},
    {"F4", 62, 87, 97, 107},      {"F5", 63, 88, 98, 108},         {"F6", 64, 89, 99, 109},
    {"F7", 65, 90, 100, 110},     {"F8", 66, 91, 101, 111},        {"F9", 67, 92, 102, 112},
    {"F10", 68, 93, 103, 113},    {"Home", 71, 71, 119, 151},      {"ArrowUp", 72, 72, 141, 152},
    {"PageUp", 73, 73, 132, 153}, {"ArrowLeft", 75, 75, 115, 155}, {"ArrowRight", 77, 77, 116, 157},
    {"End", 79, 79, 117, 159},    {"ArrowDown", 80, 80, 145, 154}, {"PageDown", 81, 81, 118, 161},
    {"Insert", 82, 82, 146, 162},
};

// Keys of one code whatever the modifiers.
constexpr struct {
    std::string_view key;
    std::uint8_t code;
} kControlKeys[] = {
    {"Enter", kKeyEnter},
    {"Backspace", kKeyBackspace},
    {"Escape", kKeyEsc},
    {"Delete", kKeyDelete},
};

WebKey codes(std::vector<std::uint8_t> c) {
    return {WebKey::Kind::Codes, std::move(c)};
}

} // namespace

WebKey webKey(std::string_view key, unsigned modifiers) {
    const bool shift = modifiers & kShift, ctrl = modifiers & kCtrl, alt = modifiers & kAlt;
    if (key == "Enter" && alt) return {WebKey::Kind::ToggleFullscreen, {}};
    if (key == "F11") return {WebKey::Kind::ToggleFullscreen, {}};
    // F12 for devices whose Print key takes a screenshot of its own.
    if (key == "PrintScreen" || key == "F12") return {WebKey::Kind::PrintScreen, {}};
    if (key == "Tab") return shift ? codes({kKeyExtended, 15}) : codes({kKeyTab});
    // The keypad's Delete without Num Lock is the extended one.
    if (key == "Delete" && (modifiers & kKeypad)) return codes({kKeyExtended, kExtDel});
    for (const auto& k : kControlKeys)
        if (k.key == key) return codes({k.code});
    for (const Extended& e : kExtendedKeys)
        if (e.key == key) {
            std::uint8_t c = alt ? e.alt : ctrl ? e.ctrl : shift ? e.shift : e.plain;
            return c ? codes({kKeyExtended, c}) : WebKey{};
        }
    // A single character: what it types.
    std::size_t pos = 0;
    std::optional<char32_t> c = decodeUtf8(key, pos);
    if (!c || pos != key.size()) return {};
    // Ctrl with a letter gives its control code; AltGr (Ctrl and Alt) types the character.
    if (ctrl && !alt) {
        char32_t lower = *c | 0x20;
        if (lower >= U'a' && lower <= U'z')
            return codes({static_cast<std::uint8_t>(lower - U'a' + 1)});
        return {};
    }
    if (*c < 32 || *c == 127) return {};
    if (std::optional<std::uint8_t> code = unicodeToCp437(*c); code && *code >= 32 && *code != 127)
        return codes({*code});
    return {};
}

std::string namedWebKeys() {
    std::string names = "F11 F12 PrintScreen Tab";
    for (const auto& k : kControlKeys)
        names += " " + std::string(k.key);
    for (const Extended& e : kExtendedKeys)
        names += " " + std::string(e.key);
    return names;
}

} // namespace platform::web
