/*
 * Turns a typed reply into a 32-bit number or a text field, keeping no state between calls.
 * ParseNumber skips leading blanks and hands a reply that starts with '&' to ParseBased; otherwise
 * it copies the longest decimal beginning into a string of its own. Both paths send the digits
 * they find through Nearest, so rounding and clamping happen in one place. Text without usable
 * digits yields 0 instead of an error.
 */
#include "morv5/replies.h"
#include "platform/text_case.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace morv5 {
namespace {

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipLeading(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n'))
        ++i;
    return i;
}

// strtof rounds the exact value once, to nearest; out of range it gives an infinity.
float Nearest(const std::string& text) {
    errno = 0;
    float value = std::strtof(text.c_str(), nullptr);
    // Keeps infinities out of the game: "1e99" comes back as FLT_MAX, "-1e99" as -FLT_MAX.
    if (std::isinf(value)) value = std::signbit(value) ? -FLT_MAX : FLT_MAX;
    if (value == 0) value = 0; // -0 and tiny negatives read as plain 0
    return value;
}

// &H, &O, &Q, &B and & alone: an unsigned whole number of any length.
float ParseBased(std::string_view s) {
    // Index 1 steps over the '&'. Without a base letter the digits are octal, so "&17" gives 15.
    std::size_t i = 1;
    int bitsPerDigit = 3;
    if (i < s.size()) {
        const char kind = platform::asciiUpper(s[i]);
        if (kind == 'H') bitsPerDigit = 4;
        if (kind == 'B') bitsPerDigit = 1;
        if (kind == 'H' || kind == 'B' || kind == 'O' || kind == 'Q') ++i;
    }
    std::string bits;
    for (; i < s.size(); ++i) {
        const char c = platform::asciiUpper(s[i]);
        int digit = -1;
        if (IsDecimalDigit(c)) digit = c - '0';
        if (bitsPerDigit == 4 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        // The first digit outside the base ends the number: "&B102" stops at the 2 and gives
        // binary 10, which is 2.
        if (digit < 0 || digit >= (1 << bitsPerDigit)) break;
        for (int b = bitsPerDigit - 1; b >= 0; --b)
            bits += ((digit >> b) & 1) ? '1' : '0';
    }
    if (bits.empty()) return 0;
    // Regroup the bits into hexadecimal digits so that strtof rounds the whole number once.
    while (bits.size() % 4 != 0)
        bits.insert(bits.begin(), '0');
    std::string hex = "0x";
    for (std::size_t k = 0; k < bits.size(); k += 4) {
        const int v = (bits[k] - '0') * 8 + (bits[k + 1] - '0') * 4 + (bits[k + 2] - '0') * 2 +
                      (bits[k + 3] - '0');
        hex += "0123456789ABCDEF"[v];
    }
    return Nearest(hex);
}

} // namespace

float ParseNumber(std::string_view reply) {
    std::size_t i = SkipLeading(reply);
    const std::string_view s = reply.substr(i);
    if (!s.empty() && s[0] == '&') return ParseBased(s);
    // Only accepted characters are copied, because strtof alone would also read "inf", "nan" or
    // "0x10"; here "0x10" stops at the x and gives 0.
    std::string text;
    i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) text += s[i++];
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (IsDecimalDigit(s[i])) {
            digits = true;
            text += s[i];
        } else if (s[i] == '.' && !point) {
            point = true;
            text += '.';
        } else {
            break;
        }
    }
    if (!digits) return 0; // also a sign before '&'
    if (i < s.size() && (platform::asciiUpper(s[i]) == 'E' || platform::asciiUpper(s[i]) == 'D')) {
        std::size_t j = i + 1;
        // strtof does not know D as an exponent letter, so both letters become 'e': "1.5D3" is
        // read as 1.5e3.
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        const std::size_t firstDigit = j;
        while (j < s.size() && IsDecimalDigit(s[j]))
            exponent += s[j++];
        if (j > firstDigit) text += exponent; // an exponent letter without digits is ignored
    }
    return Nearest(text);
}

std::string ReadTextField(std::string_view reply) {
    const std::string_view s = reply.substr(SkipLeading(reply));
    if (!s.empty() && s[0] == '"') {
        const std::string_view rest = s.substr(1);
        // Without a closing quote find gives npos and substr takes the whole rest; a missing comma
        // below works the same way.
        return std::string(rest.substr(0, rest.find('"')));
    }
    return std::string(s.substr(0, s.find(',')));
}

} // namespace morv5
