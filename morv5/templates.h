#pragma once
// Numeric templates: every run of '#' (optionally with one '.' and further '#') is a field
// that receives one value; all other characters are copied as they stand.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace morv5 {

std::string FormatUsing(std::string_view pattern, std::span<const float> values);
std::string FormatUsing(std::string_view pattern, std::initializer_list<float> values);

// A text padded with blanks to its length on the screen; the blanks belong to the template,
// so a field that overflows makes the line longer.
std::string PadTo(std::string_view text, std::size_t length);

} // namespace morv5
