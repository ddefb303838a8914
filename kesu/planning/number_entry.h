#pragma once
// Reading a typed dialogue entry as a number. Nothing typed may stop the
// program: every text that is not a number of the wanted kind, or that lies
// beyond its range, gives no number.
#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/real.h"

namespace kesu {

// Leading blanks skipped, then an optional sign, then decimal digits or `$`
// and hexadecimal digits. The value must lie in -32768..32767 (hexadecimal
// included: `$8000` and above are no number, never a negative wrap).
std::optional<std::int16_t> ReadWholeNumber(std::string_view text);

// Leading blanks skipped, then [+|-]digits[.digits][(E|e)[+|-]digits]. A point
// needs digits on both sides. The value is the nearest 6-byte real of the
// decimal text; a magnitude beyond the 6-byte range is no number.
std::optional<Real> ReadRealNumber(std::string_view text);

} // namespace kesu
