#include "platform/key_input.h"

#include "platform/cp437.h"

#include <optional>

namespace platform {

namespace {

constexpr KeyEvent kFullscreen{KeyEvent::Kind::ToggleFullscreen};
constexpr KeyEvent kPrint{KeyEvent::Kind::PrintScreen};

// Keys of one code whatever the modifiers (Tab's Shift aside), and the
// cursor and function keys whose codes depend on the modifiers.
struct KeyRow {
    InputKey key;
    KeyEvent event; // when `named` is unset
    std::optional<NamedKey> named;
};
constexpr KeyRow kKeyRows[] = {
    {InputKey::Enter, codeKey(kKeyEnter), {}},
    {InputKey::Backspace, codeKey(kKeyBackspace), {}},
    {InputKey::Tab, codeKey(kKeyTab), {}},
    {InputKey::Esc, codeKey(kKeyEsc), {}},
    {InputKey::Delete, codeKey(kKeyDelete), {}},
    {InputKey::KeypadDelete, extendedKey(kExtDel), {}},
    {InputKey::F1, {}, NamedKey::F1},
    {InputKey::F2, {}, NamedKey::F2},
    {InputKey::F3, {}, NamedKey::F3},
    {InputKey::F4, {}, NamedKey::F4},
    {InputKey::F5, {}, NamedKey::F5},
    {InputKey::F6, {}, NamedKey::F6},
    {InputKey::F7, {}, NamedKey::F7},
    {InputKey::F8, {}, NamedKey::F8},
    {InputKey::F9, {}, NamedKey::F9},
    {InputKey::F10, {}, NamedKey::F10},
    {InputKey::Home, {}, NamedKey::Home},
    {InputKey::ArrowUp, {}, NamedKey::ArrowUp},
    {InputKey::PgUp, {}, NamedKey::PgUp},
    {InputKey::ArrowLeft, {}, NamedKey::ArrowLeft},
    {InputKey::ArrowRight, {}, NamedKey::ArrowRight},
    {InputKey::EndKey, {}, NamedKey::EndKey},
    {InputKey::ArrowDown, {}, NamedKey::ArrowDown},
    {InputKey::PgDn, {}, NamedKey::PgDn},
    {InputKey::Ins, {}, NamedKey::Ins},
};

// What sets the frontends apart.
struct FrontendRules {
    KeyFrontend frontend;
    // Keys left to the host whatever the modifiers: the page's browser moves
    // the focus with Tab and reloads with F5, which neither game uses.
    InputKey hostKeys[2];
    // Ctrl without Alt (AltGr) is the browser's: zoom, find, print.
    bool ctrlIsHosts;
    // Ctrl with a letter gives its control code (the window's text input sends none).
    bool ctrlLetters;
    // A terminal has no fullscreen: its F11 is the extended key.
    bool f11Extended;
    // A terminal has always passed a character shown as code 127 (the house).
    bool typesCode127;
};
constexpr FrontendRules kFrontendRules[] = {
    {KeyFrontend::Window, {InputKey::None, InputKey::None}, false, true, false, false},
    {KeyFrontend::TextTerminal, {InputKey::None, InputKey::None}, false, false, true, true},
    {KeyFrontend::Page, {InputKey::Tab, InputKey::F5}, true, false, false, false},
};
static_assert(kFrontendRules[static_cast<int>(KeyFrontend::Page)].frontend == KeyFrontend::Page);

KeyEvent typed(char32_t c, const FrontendRules& rules) {
    if (c < 32 || c == 127) return {};
    std::optional<std::uint8_t> code = unicodeToCp437(c);
    if (!code || *code < 32 || (*code == 127 && !rules.typesCode127)) return {};
    return codeKey(*code);
}

} // namespace

KeyEvent translateKey(const KeyInput& input, KeyFrontend frontend) {
    const FrontendRules& rules = kFrontendRules[static_cast<int>(frontend)];
    const bool shift = input.modifiers & kModShift, ctrl = input.modifiers & kModCtrl,
               alt = input.modifiers & kModAlt;
    if (input.key == InputKey::None) return {};
    for (InputKey k : rules.hostKeys)
        if (k == input.key) return {};
    // Keys the frontend acts on itself, whatever the modifiers; F12 prints for
    // desktops and devices that keep the Print key for screenshots of their own.
    if (input.key == InputKey::Enter && alt) return kFullscreen;
    if (input.key == InputKey::F11) return rules.f11Extended ? extendedKey(kExtF11) : kFullscreen;
    if (input.key == InputKey::F12 || input.key == InputKey::PrintScreen) return kPrint;
    if (rules.ctrlIsHosts && ctrl && !alt) return {};
    switch (input.key) {
    case InputKey::Unicode:
        return typed(input.character, rules);
    case InputKey::LetterKey:
        if (rules.ctrlLetters && ctrl && !alt && input.character >= 'a' && input.character <= 'z')
            return codeKey(static_cast<std::uint8_t>(input.character - 'a' + 1));
        return {};
    case InputKey::Control:
        return input.character < 32 ? codeKey(static_cast<std::uint8_t>(input.character))
                                    : KeyEvent{};
    case InputKey::Tab:
        if (shift) return extendedKey(kExtShiftTab);
        break;
    default:
        break;
    }
    for (const KeyRow& row : kKeyRows)
        if (row.key == input.key) {
            if (!row.named) return row.event;
            const ExtendedCodes& e = codesOf(*row.named);
            return extendedKey(alt ? e.alt : ctrl ? e.ctrl : shift ? e.shift : e.plain);
        }
    return {};
}

} // namespace platform
