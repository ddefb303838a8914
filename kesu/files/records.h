#pragma once
// The record headers shared by the three resource files: an underscore and a
// right-aligned number in the next width - 1 characters, the rest of the line
// ignored. Comment lines between records are passed over.
#include "runtime/dostext.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kesu {

// The number of a header field: leading blanks skipped, then only digits (at
// least one). A sign, a trailing blank or any other character is no number.
std::optional<int> headerNumber(std::string_view field);

// Reads lines until one is a header of `width` characters with a valid number
// and returns that number; nullopt at the end of the file. A line beginning
// with an underscore but shorter than `width` is no header.
std::optional<int> nextRecordHeader(DosTextReader& in, std::size_t width);

// The next line of a record, cut to its first `length` characters.
std::string readRecordLine(DosTextReader& in, std::size_t length);

// The place of record `number` in a file's table of the numbers the program
// uses, -1 for a number it does not use.
template <std::size_t N> int recordSlot(const std::array<int, N>& numbers, int number) {
    const auto* it = std::find(numbers.begin(), numbers.end(), number);
    return it == numbers.end() ? -1 : static_cast<int>(it - numbers.begin());
}

} // namespace kesu
