#include "platform/terminal/keys_in.h"

#include "platform/cp437.h"
#include "platform/key_input.h"

#include <algorithm>

namespace platform::terminal {

namespace {

// The keys of the sequences that end in a letter (ESC [ A, ESC O P,
// ESC [ 1 ; 5 C ...) and of ESC [ n ~ (modifiers after a ';' do not change
// the key); other sequences, such as pasting marks and keys the old keyboard
// did not have, give none.
struct SequenceKey {
    int end; // the letter, or n of ESC [ n ~
    KeyInput key;
};

constexpr SequenceKey kLetterKeys[] = {
    {'A', {InputKey::ArrowUp}},
    {'B', {InputKey::ArrowDown}},
    {'C', {InputKey::ArrowRight}},
    {'D', {InputKey::ArrowLeft}},
    {'H', {InputKey::Home}},
    {'F', {InputKey::EndKey}},
    {'P', {InputKey::F1}},
    {'Q', {InputKey::F2}},
    {'R', {InputKey::F3}},
    {'S', {InputKey::F4}},
    {'Z', {InputKey::Tab, kModShift}},
    {'M', {InputKey::Enter}}, // the keypad's Enter
};

constexpr SequenceKey kTildeKeys[] = {
    {1, {InputKey::Home}},   {7, {InputKey::Home}},   {2, {InputKey::Ins}},
    {3, {InputKey::Delete}}, {4, {InputKey::EndKey}}, {8, {InputKey::EndKey}},
    {5, {InputKey::PgUp}},   {6, {InputKey::PgDn}},   {11, {InputKey::F1}},
    {12, {InputKey::F2}},    {13, {InputKey::F3}},    {14, {InputKey::F4}},
    {15, {InputKey::F5}},    {17, {InputKey::F6}},    {18, {InputKey::F7}},
    {19, {InputKey::F8}},    {20, {InputKey::F9}},    {21, {InputKey::F10}},
    {23, {InputKey::F11}},   {24, {InputKey::F12}},
};

// The console's own F1..F5: ESC [ [ A..E.
constexpr InputKey kConsoleFunctionKeys[] = {InputKey::F1, InputKey::F2, InputKey::F3, InputKey::F4,
                                             InputKey::F5};

void deliver(const KeyInput& key, std::vector<KeyEvent>& out) {
    KeyEvent e = translateKey(key, KeyFrontend::TextTerminal);
    if (e.kind != KeyEvent::Kind::None) out.push_back(e);
}

template <std::size_t N>
void deliverSequence(const SequenceKey (&keys)[N], int end, std::vector<KeyEvent>& out) {
    for (const SequenceKey& k : keys)
        if (k.end == end) deliver(k.key, out);
}

} // namespace

std::size_t KeyDecoder::decodeOne(std::string_view s, bool final, std::vector<KeyEvent>& out) {
    auto b = static_cast<unsigned char>(s[0]);
    if (b == 0x1b) {
        if (s.size() == 1) {
            if (!final) return 0;
            deliver({InputKey::Esc}, out);
            return 1;
        }
        if (s[1] == '[') {
            if (s.size() >= 3 && s[2] == '[') {
                if (s.size() == 3) {
                    if (!final) return 0;
                } else if (s[3] >= 'A' && s[3] <= 'E') {
                    deliver({kConsoleFunctionKeys[s[3] - 'A']}, out);
                    return 4;
                }
                deliver({InputKey::Esc}, out);
                return 1;
            }
            std::size_t i = 2;
            int first = 0; // the first parameter; those after a ';' are modifiers
            bool inFirst = true;
            while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3f) {
                if (inFirst && s[i] >= '0' && s[i] <= '9')
                    first = std::min(first * 10 + (s[i] - '0'), 9999);
                else
                    inFirst = false;
                ++i;
            }
            while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2f)
                ++i;
            if (i >= s.size()) {
                if (!final) return 0;
                deliver({InputKey::Esc}, out); // not a key after all: Esc and what followed
                return 1;
            }
            char last = s[i];
            if (last == '~')
                deliverSequence(kTildeKeys, first, out);
            else
                deliverSequence(kLetterKeys, last, out);
            return i + 1;
        }
        if (s[1] == '_' && (s.size() == 2 || s[2] == 'G')) {
            // A picture's answer (ESC _ G ... ESC \): no key.
            std::size_t end = s.find("\x1b\\", 2);
            if (end != std::string_view::npos) return end + 2;
            if (!final) return 0;
            return s.size();
        }
        if (s[1] == 'O') {
            if (s.size() == 2) {
                if (!final) return 0;
                deliver({InputKey::Esc}, out);
                return 1;
            }
            char last = s[2];
            if (last >= 'p' && last <= 'y')
                deliver({InputKey::Unicode, 0, static_cast<char32_t>('0' + (last - 'p'))},
                        out); // keypad digits
            else
                deliverSequence(kLetterKeys, last, out);
            return 3;
        }
        // Esc followed by another key (or Alt with a key): Esc, then that key.
        deliver({InputKey::Esc}, out);
        return 1;
    }
    if (b == 0x7f || b == 0x08) {
        deliver({InputKey::Backspace}, out); // terminals send 127 for the Backspace key
        return 1;
    }
    if (b == 0) return 1; // the old keyboard had no key for code 0 alone
    if (b < 0x20) {
        deliver({InputKey::Control, 0, b}, out); // Esc aside, as it came
        return 1;
    }
    if (b < 0x80) {
        deliver({InputKey::Unicode, 0, b}, out);
        return 1;
    }
    // Wait only while the bytes so far can still become a character.
    if (!final && utf8SequenceLength(s) > s.size()) return 0;
    std::size_t pos = 0;
    std::optional<char32_t> c = decodeUtf8(s, pos);
    if (!c) return 1; // a stray byte
    deliver({InputKey::Unicode, 0, *c}, out);
    return pos;
}

std::vector<KeyEvent> KeyDecoder::feed(std::string_view bytes) {
    pending_ += bytes;
    std::vector<KeyEvent> out;
    std::size_t at = 0;
    while (at < pending_.size()) {
        std::size_t used = decodeOne(std::string_view(pending_).substr(at), false, out);
        if (used == 0) break;
        at += used;
    }
    pending_.erase(0, at);
    return out;
}

std::vector<KeyEvent> KeyDecoder::flush() {
    std::vector<KeyEvent> out;
    std::size_t at = 0;
    while (at < pending_.size())
        at += decodeOne(std::string_view(pending_).substr(at), true, out);
    pending_.clear();
    return out;
}

} // namespace platform::terminal
