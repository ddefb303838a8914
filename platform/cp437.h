#pragma once
// Code page 437, the character set of the old screens and files, and UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character of a code page 437 code (0 to 31 as the graphic
// characters the screen shows for them, 127 as U+2302).
char32_t cp437ToUnicode(std::uint8_t code);
// The code page 437 code of a Unicode character; ASCII maps to itself.
std::optional<std::uint8_t> unicodeToCp437(char32_t c);

void appendUtf8(std::string& out, char32_t c);
// Code page 437 text as UTF-8; control codes below 32 are kept as they are
// (so line ends and form feeds keep working in the printer spool).
std::string cp437ToUtf8(std::string_view cp437Text);

// How many bytes the UTF-8 character at the start of `text` takes (1 to 4),
// judged from the bytes there so far, however few: 0 when they cannot begin a
// character (a continuation byte, C0, C1, F5 to FF, or a byte that makes it
// overlong, a surrogate or a code beyond U+10FFFF). A reader of a stream waits
// for more bytes while this is more than it holds.
std::size_t utf8SequenceLength(std::string_view text);

// One character decoded from UTF-8 at `pos` (advanced past it); nullopt and
// `pos` unchanged for a malformed or cut sequence.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);

// The longest start of `text` (valid UTF-8) of at most `maxBytes` bytes that
// cuts no character in two.
std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes);

} // namespace platform
