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

// Second codes of the extended keys.
inline constexpr std::uint8_t kExtF1 = 59; // F1..F10 are 59..68
inline constexpr std::uint8_t kExtF10 = 68;
inline constexpr std::uint8_t kExtHome = 71;
inline constexpr std::uint8_t kExtUp = 72;
inline constexpr std::uint8_t kExtPgUp = 73;
inline constexpr std::uint8_t kExtLeft = 75;
inline constexpr std::uint8_t kExtRight = 77;
inline constexpr std::uint8_t kExtEnd = 79;
inline constexpr std::uint8_t kExtDown = 80;
inline constexpr std::uint8_t kExtPgDn = 81;
inline constexpr std::uint8_t kExtIns = 82;
inline constexpr std::uint8_t kExtDel = 83; // the keypad's Delete as an extended key

// The queue of codes typed but not yet read. Frontends push, programs read
// through Machine::readKey / Machine::keyPressed.
class KeyQueue {
  public:
    void push(std::uint8_t code) { codes_.push_back(code); }
    void pushExtended(std::uint8_t second) { push(kKeyExtended), push(second); }
    bool empty() const { return codes_.empty(); }
    std::uint8_t pop() {
        std::uint8_t c = codes_.front();
        codes_.pop_front();
        return c;
    }
    void clear() { codes_.clear(); }

  private:
    std::deque<std::uint8_t> codes_;
};

} // namespace platform
