/*
 * Turns a browser key name into the program's KeyEvent in two steps. webKeyInput looks the name up
 * in the table or else takes it as one typed character, then webKey passes the result to
 * translateKey for the page. namedWebKeys puts the same table through the same translation, so its
 * list agrees with what webKey gives without modifiers.
 */
#include "platform/web/web_keys.h"

#include "platform/cp437.h"

namespace platform::web {

// webKeyInput passes the page's modifier bits on unconverted, so both sets must have the same
// values.
static_assert(kShift == kModShift && kCtrl == kModCtrl && kAlt == kModAlt);

namespace {

// The browser's names of the keys other than characters.
constexpr struct {
    std::string_view name;
    InputKey key;
} kBrowserKeys[] = {
    {"F11", InputKey::F11},
    {"F12", InputKey::F12},
    {"PrintScreen", InputKey::PrintScreen},
    {"Enter", InputKey::Enter},
    {"Backspace", InputKey::Backspace},
    {"Escape", InputKey::Esc},
    {"Delete", InputKey::Delete},
    {"F1", InputKey::F1},
    {"F2", InputKey::F2},
    {"F3", InputKey::F3},
    {"F4", InputKey::F4},
    {"F5", InputKey::F5},
    {"F6", InputKey::F6},
    {"F7", InputKey::F7},
    {"F8", InputKey::F8},
    {"F9", InputKey::F9},
    {"F10", InputKey::F10},
    {"Home", InputKey::Home},
    {"ArrowUp", InputKey::ArrowUp},
    {"PageUp", InputKey::PgUp},
    {"ArrowLeft", InputKey::ArrowLeft},
    {"ArrowRight", InputKey::ArrowRight},
    {"End", InputKey::EndKey},
    {"ArrowDown", InputKey::ArrowDown},
    {"PageDown", InputKey::PgDn},
    {"Insert", InputKey::Ins},
    {"Tab", InputKey::Tab},
};

} // namespace

KeyInput webKeyInput(std::string_view key, unsigned modifiers) {
    const unsigned mods = modifiers & (kShift | kCtrl | kAlt); // the same bits as kMod*
    for (const auto& k : kBrowserKeys)
        if (k.name == key) {
            // The keypad's Delete without Num Lock is the extended one.
            if (k.key == InputKey::Delete && (modifiers & kKeypad))
                return {InputKey::KeypadDelete, mods};
            return {k.key, mods};
        }
    // A single character: what it types.
    std::size_t pos = 0;
    std::optional<char32_t> c = decodeUtf8(key, pos);
    // The one character must use up the whole name: "ä" is two bytes and ends at pos 2, while "ab"
    // stops at 1 of 2 and gives the empty input, as "Shift" does.
    if (!c || pos != key.size()) return {};
    return {InputKey::Unicode, mods, *c};
}

KeyEvent webKey(std::string_view key, unsigned modifiers) {
    return translateKey(webKeyInput(key, modifiers), KeyFrontend::Page);
}

std::string namedWebKeys() {
    std::string names;
    for (const auto& k : kBrowserKeys)
        if (translateKey({k.key}, KeyFrontend::Page).kind != KeyEvent::Kind::None)
            names += (names.empty() ? "" : " ") + std::string(k.name);
    return names;
}

} // namespace platform::web
