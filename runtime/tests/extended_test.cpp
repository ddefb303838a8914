// The one rounding of a wide result to fewer bits, which the sine's last step
// and the narrowing to float and double use: to the nearest, and an exact half
// to even unless bits below the wide value were set.
#include "runtime/extended.h"

#include <gtest/gtest.h>

namespace kesu {
namespace {

using detail::u128;

TEST(ExtendedRounding, TiesGoToEvenUnlessBitsBelowLieAbove) {
    struct Case {
        const char* what;
        u128 bits;
        int drop;
        bool sticky;
        u128 want;
    };
    const u128 half62 = u128{1} << 61; // half of the last kept bit at drop 62
    const Case cases[] = {
        {"below the half", (u128{6} << 62) | (half62 - 1), 62, true, 6},
        {"above the half", (u128{6} << 62) | (half62 + 1), 62, false, 7},
        {"a half, even kept", (u128{6} << 62) | half62, 62, false, 6},
        {"a half, odd kept", (u128{7} << 62) | half62, 62, false, 8},
        {"a half and bits below it, even kept", (u128{6} << 62) | half62, 62, true, 7},
        {"a half and bits below it, odd kept", (u128{7} << 62) | half62, 62, true, 8},
        {"one bit dropped, a half", 0b101, 1, false, 0b10},
        {"one bit dropped, a half and bits below", 0b101, 1, true, 0b11},
        {"a carry out of the kept bits", (u128{0xffffffffffffffffULL} << 64) | (u128{1} << 63), 64,
         false, u128{1} << 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(detail::roundedShift(c.bits, c.drop, c.sticky) == c.want);
    }
}

} // namespace
} // namespace kesu
