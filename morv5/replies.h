#pragma once
// Reading the player's typed replies as numbers and as text fields.
#include <string>
#include <string_view>

namespace morv5 {

// The longest number at the start of the reply (after blanks, tabs and line feeds):
// [+|-] digits with at most one '.', an optional exponent E or D; or &H, &O, &Q, &B, &
// followed by digits of that base. Anything else gives 0. The exact value is rounded once
// to the nearest 32-bit value; beyond the range it is the largest value of its sign.
float ParseNumber(std::string_view reply);

// After leading blanks, tabs and line feeds: the text inside double quotes, or the text up
// to the first comma.
std::string ReadTextField(std::string_view reply);

} // namespace morv5
