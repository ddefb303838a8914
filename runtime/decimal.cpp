// Decimal text to the nearest 6-byte real, exactly: the digits become a big
// integer and the quotient by the power of ten is rounded once at 40 bits.
// Only the first kKeptDigits significant digits take part, and a sticky digit
// stands for the rest: every value where the rounding could change (a real, or
// the midpoint of two neighbours) has fewer significant digits than that, so
// the result is the same as with all of them, in time linear in the text.
#include "runtime/bignum.h"
#include "runtime/dostext.h"
#include "runtime/runerror.h"

#include <cstdint>

namespace kesu {

namespace {

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// A midpoint between two reals is m x 2^-k with m below 2^42 and k at most
// about 170: at most 133 significant digits.
constexpr std::size_t kKeptDigits = 200;
// Beyond any count of digits a text can hold, far below the overflow of 64 bits.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

struct DecimalParts {
    bool negative = false;
    std::string digits;        // significant digits, no leading zeros
    std::int64_t exponent = 0; // value = digits * 10^exponent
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
    std::int64_t exp = 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        bool expNeg = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNeg = t[i++] == '-';
        const std::size_t expStart = i;
        while (i < t.size() && isDigit(t[i])) {
            // Saturate: the value is out of range or 0 either way, whatever the digits.
            if (exp < kExponentLimit) exp = exp * 10 + (t[i] - '0');
            ++i;
        }
        if (i == expStart) return false;
        if (expNeg) exp = -exp;
    }
    if (i != t.size()) return false;
    // The digits of both sides as one run, without copying them.
    const std::size_t total = intDigits.size() + fracDigits.size();
    auto digitAt = [&](std::size_t k) {
        return k < intDigits.size() ? intDigits[k] : fracDigits[k - intDigits.size()];
    };
    std::size_t first = 0;
    while (first < total && digitAt(first) == '0')
        ++first;
    if (first == total) {
        out.digits.clear();
        out.exponent = 0;
        return true;
    }
    std::size_t last = total - 1;
    while (digitAt(last) == '0')
        --last;
    exp -= static_cast<std::int64_t>(fracDigits.size());
    exp += static_cast<std::int64_t>(total - 1 - last);
    std::size_t count = last - first + 1;
    if (count > kKeptDigits) {
        // The digits left out end in a non-zero one: a sticky 1 below the kept ones.
        exp += static_cast<std::int64_t>(count - kKeptDigits - 1);
        count = kKeptDigits;
        out.digits.reserve(count + 1);
        for (std::size_t k = first; k < first + count; ++k)
            out.digits += digitAt(k);
        out.digits += '1';
    } else {
        out.digits.reserve(count);
        for (std::size_t k = first; k <= last; ++k)
            out.digits += digitAt(k);
    }
    out.exponent = exp;
    return true;
}

} // namespace

DecimalReal parseDecimalReal(std::string_view text, RealGrammar grammar) {
    DecimalParts p;
    if (!split(text, grammar, p)) return {DecimalStatus::invalid, Real()};
    if (p.digits.empty()) return {DecimalStatus::ok, Real()};
    const std::int64_t n = static_cast<std::int64_t>(p.digits.size());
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
    std::int64_t v = 0;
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
        stopWithRunError(kErrorInvalidNumber, "kesu::literals::operator\"\"_r");
    if (r.status == DecimalStatus::tooLarge)
        stopWithRunError(kErrorOverflow, "kesu::literals::operator\"\"_r");
    return r.value;
}

} // namespace literals

} // namespace kesu
