#include "kesu/planning/number_entry.h"

#include <cstddef>

#include "runtime/dostext.h"

namespace kesu {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string_view SkipLeadingBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return text.substr(i);
}

// `$` and hexadecimal digits, after an optional sign. The value is the signed
// value of the digits; it must lie in the int16 range.
std::optional<std::int16_t> ReadHexNumber(bool negative, std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    long magnitude = 0;
    for (char c : digits) {
        const int digit = HexValue(c);
        if (digit < 0) return std::nullopt;
        // Capped just above the range, so a long run of digits cannot overflow.
        magnitude = magnitude * 16 + digit;
        if (magnitude > 32768) magnitude = 32769;
    }
    const long value = negative ? -magnitude : magnitude;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

} // namespace

std::optional<std::int16_t> ReadWholeNumber(std::string_view text) {
    text = SkipLeadingBlanks(text);
    const bool signed_ = !text.empty() && (text[0] == '+' || text[0] == '-');
    const std::string_view rest = signed_ ? text.substr(1) : text;
    if (!rest.empty() && rest[0] == '$') return ReadHexNumber(text[0] == '-', rest.substr(1));
    return parseInt16(text);
}

std::optional<Real> ReadRealNumber(std::string_view text) {
    const DecimalReal number = parseDecimalReal(SkipLeadingBlanks(text), RealGrammar::strict);
    if (number.status != DecimalStatus::ok) return std::nullopt;
    return number.value;
}

} // namespace kesu
