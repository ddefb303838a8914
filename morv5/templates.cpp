#include "morv5/templates.h"

#include "runtime/numtext.h"

#include <cstdio>

namespace morv5 {
namespace {

// A decimal value digits × 10^exponent, digits without leading zeros (empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The exact decimal expansion of a 32-bit value: 160 places after the point hold every
// digit of the smallest subnormal.
Decimal ExpandExactly(float value) {
    char text[256];
    std::snprintf(text, sizeof text, "%.160f", static_cast<double>(value));
    Decimal d;
    d.negative = value < 0;
    const char* p = text;
    if (*p == '-') ++p;
    for (; *p; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = -160;
    const auto first = d.digits.find_first_not_of('0');
    d.digits.erase(0, first == std::string::npos ? d.digits.size() : first);
    return d;
}

void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
}

// Keep the places from 10^place up, halves away from zero.
void RoundAtPlace(Decimal& d, int place) {
    if (d.exponent >= place) return;
    d.digits = kesu::roundDigitsAt(d.digits, d.exponent, place);
    if (d.digits == "0") d.digits.clear();
    d.exponent = d.digits.empty() ? 0 : place;
    StripTrailingZeros(d);
}

Decimal ToSixteenDigits(float value) {
    Decimal d = ExpandExactly(value);
    const int length = static_cast<int>(d.digits.size());
    if (length > 16) RoundAtPlace(d, d.exponent + length - 16);
    StripTrailingZeros(d);
    return d;
}

// Digits of the integer part ("0" when there are none) and `decimals` places after it.
std::string IntegerDigits(const Decimal& d) {
    const int length = static_cast<int>(d.digits.size());
    const int integerCount = length + d.exponent;
    if (integerCount <= 0) return "0";
    if (d.exponent >= 0) return d.digits + std::string(static_cast<std::size_t>(d.exponent), '0');
    return d.digits.substr(0, static_cast<std::size_t>(integerCount));
}

std::string FractionDigits(const Decimal& d, int decimals) {
    std::string out;
    const int length = static_cast<int>(d.digits.size());
    for (int place = -1; place >= -decimals; --place) {
        const int index = length - 1 - (place - d.exponent); // digit of 10^place
        out += (place >= d.exponent && index >= 0 && index < length) ? d.digits[index] : '0';
    }
    return out;
}

// The overflow form: the value to 16 significant digits, no trailing zeros, no bare point.
std::string PlainForm(const Decimal& d) {
    std::string out = d.negative ? "-" : "";
    out += IntegerDigits(d);
    if (d.exponent < 0) out += "." + FractionDigits(d, -d.exponent);
    return out;
}

std::string FormatField(float value, int width, int decimals, bool hasPoint) {
    const Decimal sixteen = ToSixteenDigits(value);
    Decimal rounded = sixteen;
    RoundAtPlace(rounded, -decimals);
    // A negative value keeps its sign also when it rounds to zero.
    std::string integer = (value < 0 ? "-" : "") + IntegerDigits(rounded);
    const int places = hasPoint ? width - decimals - 1 : width;
    if (static_cast<int>(integer.size()) > places) return "%" + PlainForm(sixteen);
    std::string field = integer;
    if (hasPoint) field += "." + FractionDigits(rounded, decimals);
    return std::string(static_cast<std::size_t>(width) - field.size(), ' ') + field;
}

} // namespace

std::string FormatUsing(std::string_view pattern, std::span<const float> values) {
    std::string out;
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] != '#') {
            out += pattern[i++];
            continue;
        }
        const std::size_t start = i;
        while (i < pattern.size() && pattern[i] == '#')
            ++i;
        int decimals = 0;
        bool hasPoint = false;
        if (i + 1 < pattern.size() && pattern[i] == '.' && pattern[i + 1] == '#') {
            hasPoint = true;
            ++i;
            while (i < pattern.size() && pattern[i] == '#') {
                ++i;
                ++decimals;
            }
        }
        if (next >= values.size()) { // no value for it: the field stands as written
            out += pattern.substr(start, i - start);
            continue;
        }
        out += FormatField(values[next++], static_cast<int>(i - start), decimals, hasPoint);
    }
    return out;
}

std::string FormatUsing(std::string_view pattern, std::initializer_list<float> values) {
    return FormatUsing(pattern, std::span<const float>(values.begin(), values.size()));
}

std::string PadTo(std::string_view text, std::size_t length) {
    std::string out(text);
    if (out.size() < length) out.append(length - out.size(), ' ');
    return out;
}

} // namespace morv5
