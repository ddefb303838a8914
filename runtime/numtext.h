#pragma once
// The number texts of kesu: every number it shows or writes goes through these.
// Results are plain ASCII, the minus sign is '-'.
#include "runtime/real.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kesu {

// The exact rounding under every number text: `digits` (no leading zeros)
// stand for digits x 10^scale; rounded at the digit of weight 10^pos, halves
// away from zero, the digits kept stand for kept x 10^pos ("0" when nothing is
// left).
std::string roundDigitsAt(const std::string& digits, int scale, int pos);

// int w: decimal digits, '-' in front of negatives, right-aligned in w
// characters; a longer number is written in full.
std::string intText(long long v, int w);

// real w.d: fixed point with d decimals (0 <= d <= 11; no point when d = 0).
// The exact value is rounded once, halves away from zero, at the d-th decimal
// or at the 11th significant digit, whichever is coarser; later digit positions
// show 0. A zero before the point below 1; '-' before every negative value,
// also when the text shows only zeros. Right-aligned in w, in full when longer.
std::string realText(Real v, int w, int d);

// exp w: a blank or '-', one digit, '.', w - 7 digits (1 to 10), 'E', the
// exponent's sign and two digits: exp 17 of 1.5 is " 1.5000000000E+00".
// The mantissa is rounded halves away from zero; a carry raises the exponent;
// zero has the exponent +00. Right-aligned in w when w is wider than that.
std::string expText(Real v, int w);

// trunc w: the integer part (towards zero), then real w.0; between -1 and 0
// the text is 0 without a sign.
std::string truncText(Real v, int w);

// The shortest decimal text whose nearest real is v, so that it reads back
// exactly: as few significant digits as do, in plain decimals ("0.2", "-1250")
// or, far from 1, with an exponent ("17E30"). For files that store reals as text.
std::string shortestText(Real v);

// The cut to m characters: a longer text keeps its first m characters.
std::string cutText(std::string_view text, std::size_t m);

} // namespace kesu
