// Decimal text to the nearest 6-byte real, exactly: the digits become a big
// integer and the quotient by the power of ten is rounded once at 40 bits.
#include "runtime/bignum.h"
#include "runtime/dostext.h"
#include "runtime/runerror.h"

namespace kesu {

namespace {

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

struct DecimalParts {
    bool negative = false;
    std::string digits; // significant digits, no leading zeros
    long exponent = 0;  // value = digits * 10^exponent
};

// [+|-]digits[.digits][(E|e)[+|-]digits]; the lenient grammar lets one side of
// the point be empty.
bool split(std::string_view t, RealGrammar grammar, DecimalParts& out) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) out.negative = t[i++] == '-';
    const std::size_t intStart = i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    std::string_view intDigits = t.substr(intStart, i - intStart);
    std::string_view fracDigits;
    bool point = false;
    if (i < t.size() && t[i] == '.') {
        point = true;
        const std::size_t fracStart = ++i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        fracDigits = t.substr(fracStart, i - fracStart);
    }
    if (intDigits.empty() && fracDigits.empty()) return false;
    if (grammar == RealGrammar::strict && point && (intDigits.empty() || fracDigits.empty()))
        return false;
    long exp = 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        bool expNeg = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNeg = t[i++] == '-';
        const std::size_t expStart = i;
        while (i < t.size() && isDigit(t[i])) {
            // Saturate: beyond a million the value is out of range either way.
            if (exp < 1000000) exp = exp * 10 + (t[i] - '0');
            ++i;
        }
        if (i == expStart) return false;
        if (expNeg) exp = -exp;
    }
    if (i != t.size()) return false;
    std::string digits;
    digits.reserve(intDigits.size() + fracDigits.size());
    digits.append(intDigits);
    digits.append(fracDigits);
    exp -= static_cast<long>(fracDigits.size());
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        out.digits.clear();
        out.exponent = 0;
        return true;
    }
    const std::size_t last = digits.find_last_not_of('0');
    exp += static_cast<long>(digits.size() - 1 - last);
    out.digits = digits.substr(first, last - first + 1);
    out.exponent = exp;
    return true;
}

} // namespace

DecimalReal parseDecimalReal(std::string_view text, RealGrammar grammar) {
    DecimalParts p;
    if (!split(text, grammar, p)) return {DecimalStatus::invalid, Real()};
    if (p.digits.empty()) return {DecimalStatus::ok, Real()};
    const long n = static_cast<long>(p.digits.size());
    // At least 10^38 * 10 > largest, at most 10^-39 < smallest.
    if (n - 1 + p.exponent >= 39) return {DecimalStatus::tooLarge, Real()};
    if (n + p.exponent <= -39) return {DecimalStatus::ok, Real()};

    detail::BigNat num = detail::BigNat::fromDigits(p.digits);
    detail::BigNat den(1);
    if (p.exponent >= 0)
        num.mulPow(10, static_cast<int>(p.exponent));
    else
        den.mulPow(10, static_cast<int>(-p.exponent));
    // Scale so that the quotient has 42 or 43 bits: value = q * 2^-s.
    const int s = 42 - num.bitLength() + den.bitLength();
    if (s >= 0)
        num.shiftLeft(s);
    else
        den.shiftLeft(-s);
    bool inexact = false;
    const std::uint64_t q = detail::divideSmallQuotient(num, den, inexact);
    // A lost remainder is one sticky bit below the 40 kept and the rounding bit.
    const auto r =
        nearestReal(p.negative, (static_cast<unsigned __int128>(q) << 1) | inexact, -s - 1);
    if (!r) return {DecimalStatus::tooLarge, Real()};
    return {DecimalStatus::ok, *r};
}

std::optional<std::int16_t> parseInt16(std::string_view t) {
    std::size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    long v = 0;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i])) return std::nullopt;
        v = v * 10 + (t[i] - '0');
        if (v > 32768) return std::nullopt;
    }
    if (neg) v = -v;
    if (v > 32767) return std::nullopt;
    return static_cast<std::int16_t>(v);
}

namespace literals {

Real operator""_r(const char* text) {
    const DecimalReal r = parseDecimalReal(text);
    if (r.status == DecimalStatus::invalid)
        runError(kErrorInvalidNumber, "kesu::literals::operator\"\"_r");
    if (r.status == DecimalStatus::tooLarge)
        runError(kErrorOverflow, "kesu::literals::operator\"\"_r");
    return r.value;
}

} // namespace literals

} // namespace kesu
