/*
 * Converts characters between code page 437 and UTF-8, with Unicode code points in between. Codes
 * 32 to 126 are the same on both sides; two tables supply the others, indexed by code in one
 * direction and searched in the other. The rules for well-formed UTF-8 are held in
 * utf8SequenceLength alone: decodeUtf8 asks it before extracting any bits, and utf8Prefix finds
 * character boundaries by calling decodeUtf8.
 */
#include "platform/cp437.h"

#include <array>

namespace platform {

namespace {

// Codes 0..31 as the screen shows them, then 127..255.
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr std::array<char32_t, 129> kHigh = {
    0x2302, // 127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

} // namespace

char32_t cp437ToUnicode(std::uint8_t code) {
    if (code < 32) return code == 0 ? U' ' : kLow[code];
    if (code < 127) return code;
    return kHigh[code - 127];
}

std::optional<std::uint8_t> unicodeToCp437(char32_t c) {
    if (c >= 32 && c < 127) return static_cast<std::uint8_t>(c);
    // The position gives the code: U+00E9 is at index 3 of kHigh, so it becomes 130.
    for (int i = 0; i < 129; ++i)
        if (kHigh[i] == c) return static_cast<std::uint8_t>(127 + i);
    // Entry 0 is left out because it is a blank, and a space has already been returned as 32.
    for (int i = 1; i < 32; ++i)
        if (kLow[i] == c) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

// The lead byte's high bits tell the length and each later byte carries six bits, so U+2302
// becomes E2 8C 82. The caller must pass a valid code point; none is refused here.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string cp437ToUtf8(std::string_view cp437Text) {
    std::string out;
    out.reserve(cp437Text.size());
    for (char ch : cp437Text) {
        // Where char is signed, bytes from 128 up are negative and would pass the test for control
        // codes without this cast.
        auto code = static_cast<std::uint8_t>(ch);
        if (code < 32)
            out += ch;
        else
            appendUtf8(out, cp437ToUnicode(code));
    }
    return out;
}

std::size_t utf8SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    // The second byte's range is what keeps out overlong forms (after E0, F0),
    // surrogates (after ED) and codes beyond U+10FFFF (after F4).
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0xC2) {
        return 0; // a continuation byte, or C0 and C1, which only start overlong forms
    } else if (lead < 0xE0) {
        length = 2;
    } else if (lead < 0xF0) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead < 0xF5) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Stops at the end of the text, so the result may exceed the bytes present: E0 alone gives 3,
    // while E0 9F already gives 0.
    for (std::size_t i = 1; i < length && i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < low || b > high) return 0;
        // Only the second byte has a narrowed range; later ones may be anything from 80 to BF.
        low = 0x80, high = 0xBF;
    }
    return length;
}

std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return std::nullopt;
    const std::string_view rest = text.substr(pos);
    const std::size_t length = utf8SequenceLength(rest);
    // A length beyond the remaining bytes means a cut character, which must be refused before the
    // loop below reads past the end.
    if (length == 0 || length > rest.size()) return std::nullopt;
    constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The mask, indexed by length, strips the length bits from the lead byte: E2 8C 82 starts as
    // 2, then becomes 8C and finally 2302 (hex).
    char32_t c = static_cast<unsigned char>(rest[0]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(rest[i]) & 0x3F);
    pos += length;
    return c;
}

std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    // `end` trails `pos` and keeps the last boundary within the limit: for a one-byte and then a
    // two-byte character with maxBytes 2, pos goes to 1 and then 3, and end stays 1. The loop
    // tests whether a character was decoded, not its value, so U+0000 does not stop it.
    for (std::size_t pos = 0; decodeUtf8(text, pos) && pos <= maxBytes;)
        end = pos;
    return text.substr(0, end);
}

} // namespace platform
