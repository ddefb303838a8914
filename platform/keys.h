#pragma once
// Key codes as the old keyboard delivered them: printable characters as their
// code page 437 codes, a few control keys as their ASCII codes, cursor and
// function keys as 0 followed by their extended code.
#include <cstdint>
#include <deque>

namespace platform {

inline constexpr std::uint8_t kKeyEnter = 13;
inline constexpr std::uint8_t kKeyBackspace = 8;
inline constexpr std::uint8_t kKeyTab = 9;
inline constexpr std::uint8_t kKeyEsc = 27;
inline constexpr std::uint8_t kKeyDelete = 127;
inline constexpr std::uint8_t kKeyExtended = 0; // the first of two codes

// The cursor and function keys, as every frontend names them, with their
// second codes plain, with Shift, with Ctrl and with Alt (0: none).
enum class NamedKey { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, Home, ArrowUp, PgUp, ArrowLeft,
                      ArrowRight, EndKey, ArrowDown, PgDn, Ins };
struct ExtendedCodes {
    NamedKey key;
    const char* name; // in key scripts: <Home>
    std::uint8_t plain, shift, ctrl, alt;
};
inline constexpr ExtendedCodes kExtendedKeys[] = {
    {NamedKey::F1, "F1", 59, 84, 94, 104},         {NamedKey::F2, "F2", 60, 85, 95, 105},
    {NamedKey::F3, "F3", 61, 86, 96, 106},         {NamedKey::F4, "F4", 62, 87, 97, 107},
    {NamedKey::F5, "F5", 63, 88, 98, 108},         {NamedKey::F6, "F6", 64, 89, 99, 109},
    {NamedKey::F7, "F7", 65, 90, 100, 110},        {NamedKey::F8, "F8", 66, 91, 101, 111},
    {NamedKey::F9, "F9", 67, 92, 102, 112},        {NamedKey::F10, "F10", 68, 93, 103, 113},
    {NamedKey::Home, "Home", 71, 71, 119, 151},    {NamedKey::ArrowUp, "Up", 72, 72, 141, 152},
    {NamedKey::PgUp, "PgUp", 73, 73, 132, 153},    {NamedKey::ArrowLeft, "Left", 75, 75, 115, 155},
    {NamedKey::ArrowRight, "Right", 77, 77, 116, 157},  {NamedKey::EndKey, "End", 79, 79, 117, 159},
    {NamedKey::ArrowDown, "Down", 80, 80, 145, 154},    {NamedKey::PgDn, "PgDn", 81, 81, 118, 161},
    {NamedKey::Ins, "Ins", 82, 82, 146, 162},
};
constexpr const ExtendedCodes& codesOf(NamedKey k) {
    return kExtendedKeys[static_cast<int>(k)];
}
static_assert(codesOf(NamedKey::Ins).key == NamedKey::Ins);

// Second codes of the extended keys that programs look for.
inline constexpr std::uint8_t kExtF1 = codesOf(NamedKey::F1).plain; // F1..F10 follow
inline constexpr std::uint8_t kExtF10 = codesOf(NamedKey::F10).plain;
inline constexpr std::uint8_t kExtHome = codesOf(NamedKey::Home).plain;
inline constexpr std::uint8_t kExtUp = codesOf(NamedKey::ArrowUp).plain;
inline constexpr std::uint8_t kExtPgUp = codesOf(NamedKey::PgUp).plain;
inline constexpr std::uint8_t kExtLeft = codesOf(NamedKey::ArrowLeft).plain;
inline constexpr std::uint8_t kExtRight = codesOf(NamedKey::ArrowRight).plain;
inline constexpr std::uint8_t kExtEnd = codesOf(NamedKey::EndKey).plain;
inline constexpr std::uint8_t kExtDown = codesOf(NamedKey::ArrowDown).plain;
inline constexpr std::uint8_t kExtPgDn = codesOf(NamedKey::PgDn).plain;
inline constexpr std::uint8_t kExtIns = codesOf(NamedKey::Ins).plain;
inline constexpr std::uint8_t kExtDel = 83; // the keypad's Delete as an extended key
inline constexpr std::uint8_t kExtShiftTab = 15;
inline constexpr std::uint8_t kExtF11 = 133; // a terminal's F11; the window keeps it

// One key as a frontend hands it to the machine (Machine::deliver).
struct KeyEvent {
    enum class Kind : std::uint8_t {
        None,             // nothing to deliver
        Single,           // one code
        Extended,         // 0 followed by `code`
        PrintScreen,      // the Print key (F12 where the desktop keeps Print)
        ToggleFullscreen, // the window's Alt+Enter and F11
        Snap,             // a key script's screen dump
    };
    Kind kind = Kind::None;
    std::uint8_t code = 0;
    bool operator==(const KeyEvent&) const = default;
};
constexpr KeyEvent codeKey(std::uint8_t code) {
    return {KeyEvent::Kind::Single, code};
}
// An extended key; a second code of 0 (a combination without one) is none.
constexpr KeyEvent extendedKey(std::uint8_t second) {
    return second ? KeyEvent{KeyEvent::Kind::Extended, second} : KeyEvent{};
}

// The queue of codes typed but not yet read. Frontends push, programs read
// through Machine::readKey / Machine::keyPressed.
class KeyQueue {
  public:
    void push(std::uint8_t code) { codes_.push_back(code); }
    void pushExtended(std::uint8_t second) { push(kKeyExtended), push(second); }
    bool empty() const { return codes_.empty(); }
    std::uint8_t take() {
        std::uint8_t c = codes_.front();
        codes_.pop_front();
        return c;
    }
    void clear() { codes_.clear(); }

  private:
    std::deque<std::uint8_t> codes_;
};

} // namespace platform
