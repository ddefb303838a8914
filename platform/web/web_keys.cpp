#include "platform/web/web_keys.h"

#include "platform/cp437.h"
#include "platform/keys.h"

namespace platform::web {

namespace {

// The browser's names of the cursor and function keys; their codes are the
// one table's that every frontend reads.
constexpr struct {
    std::string_view key;
    NamedKey named;
} kNamedKeys[] = {
    {"F1", NamedKey::F1},       {"F2", NamedKey::F2},          {"F3", NamedKey::F3},
    {"F4", NamedKey::F4},       {"F6", NamedKey::F6},
    {"F7", NamedKey::F7},       {"F8", NamedKey::F8},          {"F9", NamedKey::F9},
    {"F10", NamedKey::F10},     {"Home", NamedKey::Home},      {"ArrowUp", NamedKey::Up},
    {"PageUp", NamedKey::PgUp}, {"ArrowLeft", NamedKey::Left}, {"ArrowRight", NamedKey::Right},
    {"End", NamedKey::End},     {"ArrowDown", NamedKey::Down}, {"PageDown", NamedKey::PgDn},
    {"Insert", NamedKey::Ins},
};

// Keys the frontend acts on itself, whatever the modifiers.
constexpr struct {
    std::string_view key;
    WebKey::Kind kind;
} kActionKeys[] = {
    {"F11", WebKey::Kind::ToggleFullscreen},
    // F12 for devices whose Print key takes a screenshot of its own.
    {"F12", WebKey::Kind::PrintScreen},
    {"PrintScreen", WebKey::Kind::PrintScreen},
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
    for (const auto& k : kActionKeys)
        if (k.key == key) return {k.kind, {}};
    // Neither game acts on Ctrl (AltGr aside), Tab or F5, so they stay the browser's:
    // zoom, find, reload and moving out to the page's controls.
    if (ctrl && !alt) return {};
    // The keypad's Delete without Num Lock is the extended one.
    if (key == "Delete" && (modifiers & kKeypad)) return codes({kKeyExtended, kExtDel});
    for (const auto& k : kControlKeys)
        if (k.key == key) return codes({k.code});
    for (const auto& k : kNamedKeys)
        if (k.key == key) {
            const ExtendedKey& e = codesOf(k.named);
            std::uint8_t c = alt ? e.alt : shift ? e.shift : e.plain;
            return c ? codes({kKeyExtended, c}) : WebKey{};
        }
    // A single character: what it types.
    std::size_t pos = 0;
    std::optional<char32_t> c = decodeUtf8(key, pos);
    if (!c || pos != key.size()) return {};
    // AltGr (Ctrl and Alt) types the character.
    if (*c < 32 || *c == 127) return {};
    if (std::optional<std::uint8_t> code = unicodeToCp437(*c); code && *code >= 32 && *code != 127)
        return codes({*code});
    return {};
}

std::string namedWebKeys() {
    std::string names;
    for (const auto& k : kActionKeys)
        names += (names.empty() ? "" : " ") + std::string(k.key);
    for (const auto& k : kControlKeys)
        names += " " + std::string(k.key);
    for (const auto& k : kNamedKeys)
        names += " " + std::string(k.key);
    return names;
}

} // namespace platform::web
