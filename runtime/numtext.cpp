/*
 * Turns numbers into decimal text by way of exact digits. A real is expanded to all its decimal
 * digits, which roundDigitsAt cuts at a position the format chooses; sign, point, exponent and
 * padding are added last. The digits hold only the magnitude, so the sign is taken from the value
 * itself. Zero is handled before the expansion, as it has no first digit to measure from. The
 * shortest form repeats the rounding with more digits until the text parses back to the same
 * value.
 */
#include "runtime/numtext.h"

#include "runtime/bignum.h"
#include "runtime/dostext.h"

#include <algorithm>

namespace kesu {

namespace {

using u128 = unsigned __int128;

// Testing after the first digit makes 0 give "0"; the largest u128 has 39 digits, so 40 characters
// suffice.
std::string u128Decimal(u128 v) {
    char buf[40];
    int i = 40;
    do {
        buf[--i] = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    return std::string(buf + i, buf + 40);
}

// The exact decimal value of |v|: digits (no leading zeros) times 10^scale.
// A 6-byte value m * 2^e is m << e, or m * 5^-e with the point -e places in.
struct Exact {
    std::string digits;
    int scale = 0;
};

// Trailing zeros stay in the digits: 4 is 2^39 * 2^-37, so it yields 4 followed by 37 zeros with
// scale -37. Smaller exponents need more than 128 bits and go through BigNat.
Exact exactDecimal(Real v) {
    const std::uint64_t m = v.significand();
    const int e = v.exponent();
    if (e >= 0) return {u128Decimal(static_cast<u128>(m) << e), 0}; // below 2^127
    const int k = -e;
    if (k <= 37) { // m * 5^37 < 2^126
        u128 p = m;
        for (int i = 0; i < k; ++i)
            p *= 5;
        return {u128Decimal(p), -k};
    }
    detail::BigNat n(m);
    n.mulPow(5, k);
    return {n.toDecimal(), -k};
}

std::string roundAt(const Exact& x, int pos) {
    return roundDigitsAt(x.digits, x.scale, pos);
}

std::string rightAlign(std::string s, int w) {
    if (w > static_cast<int>(s.size())) s.insert(0, static_cast<std::size_t>(w) - s.size(), ' ');
    return s;
}

constexpr int kSignificantDigits = 11;

} // namespace

// "12345" with scale -2 is 123.45; at pos -1, keep is 4 and the result "1235" stands for 123.5. A
// carry through nines makes the result one digit longer than keep, which expText relies on.
std::string roundDigitsAt(const std::string& digits, int scale, int pos) {
    const int len = static_cast<int>(digits.size());
    const int keep = scale + len - pos; // digits of weight >= 10^pos
    if (keep >= len) {
        std::string s = digits;
        s.append(static_cast<std::size_t>(keep - len), '0');
        return s;
    }
    // The value is below a tenth of the rounding unit here. With keep at 0 it can still round up:
    // "7" with scale -1 at pos 0 gives "1".
    if (keep < 0) return "0";
    std::string s = digits.substr(0, static_cast<std::size_t>(keep));
    if (digits[static_cast<std::size_t>(keep)] >= '5') {
        int i = keep - 1;
        while (i >= 0 && s[static_cast<std::size_t>(i)] == '9')
            s[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            s.insert(s.begin(), '1');
        else
            ++s[static_cast<std::size_t>(i)];
    }
    if (s.empty()) s = "0";
    return s;
}

std::string intText(long long v, int w) {
    return rightAlign(std::to_string(v), w);
}

std::string realText(Real v, int w, int d) {
    d = std::clamp(d, 0, 11);
    std::string scaled; // |v| * 10^d rounded, as digits
    if (v.toDouble() == 0) {
        scaled = "0";
    } else {
        const Exact x = exactDecimal(v);
        const int lead =
            x.scale + static_cast<int>(x.digits.size()) - 1; // weight of the first digit
        // For 123.456 with d = 11 the first digit has weight 2, so pos is max(-11, -8) = -8 and
        // three zeros fill the remaining decimals.
        const int pos = std::max(-d, lead - (kSignificantDigits - 1));
        scaled = roundAt(x, pos);
        if (scaled != "0") scaled.append(static_cast<std::size_t>(pos + d), '0');
    }
    // Leaves at least one digit before the point: "5" with d = 2 becomes "005" and then "0.05".
    if (static_cast<int>(scaled.size()) <= d)
        scaled.insert(0, static_cast<std::size_t>(d + 1) - scaled.size(), '0');
    std::string text = v.negative() ? "-" : "";
    text += scaled.substr(0, scaled.size() - static_cast<std::size_t>(d));
    if (d > 0) {
        text += '.';
        text += scaled.substr(scaled.size() - static_cast<std::size_t>(d));
    }
    return rightAlign(std::move(text), w);
}

std::string expText(Real v, int w) {
    // Sign, first digit, point, 'E', exponent sign and two exponent digits take the other 7
    // characters.
    const int decimals = std::clamp(w - 7, 1, 10);
    std::string mantissa;
    int exponent = 0;
    if (v.toDouble() == 0) {
        mantissa.assign(static_cast<std::size_t>(decimals) + 1, '0');
    } else {
        const Exact x = exactDecimal(v);
        exponent = x.scale + static_cast<int>(x.digits.size()) - 1;
        mantissa = roundAt(x, exponent - decimals);
        // With w = 8, 9.99 rounds to "100"; dropping the last zero and raising the exponent gives
        // " 1.0E+01".
        if (static_cast<int>(mantissa.size()) > decimals + 1) { // 9.99.. carried into 10.0..
            mantissa.pop_back();
            ++exponent;
        }
    }
    std::string text(1, v.negative() ? '-' : ' ');
    text += mantissa[0];
    text += '.';
    text.append(mantissa, 1);
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    const int mag = exponent < 0 ? -exponent : exponent;
    text += static_cast<char>('0' + mag / 10);
    text += static_cast<char>('0' + mag % 10);
    return rightAlign(std::move(text), w);
}

// An integer part of 12 or more digits is still rounded at its 11th: 123456789012 shows as
// 123456789010.
std::string truncText(Real v, int w) {
    return realText(integerPart(v), w, 0);
}

std::string shortestText(Real v) {
    if (v == Real()) return "0";
    const Exact x = exactDecimal(v);
    const int len = static_cast<int>(x.digits.size());
    const std::string sign = v < Real() ? "-" : "";
    std::string text;
    // Each pass keeps n significant digits, so the first text that reads back is the shortest;
    // 1250 fails as 1000 and 1300, then succeeds at n = 3.
    for (int n = 1; n <= len; ++n) {
        const int pos = x.scale + len - n;
        std::string kept = roundAt(x, pos);
        // Trailing zeros of a carry belong to the exponent.
        int exponent = pos;
        while (kept.size() > 1 && kept.back() == '0') {
            kept.pop_back();
            ++exponent;
        }
        const int width = static_cast<int>(kept.size());
        if (exponent >= 0 && exponent + width <= 15) {
            text = sign + kept + std::string(static_cast<std::size_t>(exponent), '0');
        } else if (exponent < 0 && exponent >= -15 - width) {
            // "5" with exponent -3 gives point -2, hence "0.005"; the branch condition allows at
            // most 15 such zeros.
            const int point = width + exponent; // digits before the point
            text = point > 0
                       ? sign + kept.substr(0, static_cast<std::size_t>(point)) + "." +
                             kept.substr(static_cast<std::size_t>(point))
                       : sign + "0." + std::string(static_cast<std::size_t>(-point), '0') + kept;
        } else {
            text = sign + kept + "E" + std::to_string(exponent);
        }
        const DecimalReal back = parseDecimalReal(text, RealGrammar::strict);
        if (back.status == DecimalStatus::ok && back.value == v) return text;
    }
    return text; // all the digits: the value itself
}

std::string cutText(std::string_view text, std::size_t m) {
    return std::string(text.substr(0, m));
}

} // namespace kesu
