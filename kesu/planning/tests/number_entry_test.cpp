// Reading typed entries: what is a number, what is none, and which value a
// typed real becomes.
#include "kesu/planning/number_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kesu {

using namespace kesu::literals;
namespace {

struct WholeCase {
    const char* text;
    std::optional<int> value;
};

TEST(ReadWholeNumber, AcceptsOnlyWholeNumbersInTheInt16Range) {
    const WholeCase cases[] = {
        {"12", 12},
        {" 12", 12},
        {"   7", 7},
        {"12 ", std::nullopt},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-5", -5},
        {"+7", 7},
        {"0", 0},
        {"-0", 0},
        {"32767", 32767},
        {"32768", std::nullopt},
        {"-32768", -32768},
        {"-32769", std::nullopt},
        {"1000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"5.0", std::nullopt},
        {"1e2", std::nullopt},
        {"- 5", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"1 2", std::nullopt},
        {"$1F", 31},
        {"$1f", 31},
        {" $A", 10},
        {"$7FFF", 32767},
        {"$8000", std::nullopt},
        {"$FFFF", std::nullopt},
        {"$10000", std::nullopt},
        {"-$10", -16},
        {"+$10", 16},
        {"-$8000", -32768},
        {"-$8001", std::nullopt},
        {"$", std::nullopt},
        {"$G", std::nullopt},
        {"$-1", std::nullopt},
        {"$ 1", std::nullopt},
        {"$1 ", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        std::optional<std::int16_t> n = ReadWholeNumber(c.text);
        ASSERT_EQ(n.has_value(), c.value.has_value());
        if (n) {
            EXPECT_EQ(*n, *c.value);
        }
    }
}

struct RealCase {
    const char* text;
    std::optional<Extended> value; // exact 6-byte values, worked out by hand
};

TEST(ReadRealNumber, FollowsTheGrammarAndRoundsTheDecimalOnce) {
    const RealCase cases[] = {
        {"2.5", 2.5_x},
        {" 2.5", 2.5_x},
        {"250", 250.0_x},
        {"-3", -3.0_x},
        {"+4.25", 4.25_x},
        {"1e3", 1000.0_x},
        {"1E+2", 100.0_x},
        {"25E-1", 2.5_x},
        {"-0", 0.0_x},
        // 0.1 = 0.CCCC... x 2^-3 (hex): the 40-bit significand CCCCCCCCCC is
        // followed by a 1 bit and more, so it rounds up.
        {"0.1", 0xCCCCCCCCCDp-43_x},
        // 1 + 2^-40 is the tie between 1 and 1 + 2^-39; this text lies just above
        // it. Through a binary double it would land on the tie and go down to 1.
        {"1.00000000000090949470178", 1.0_x + 0x1p-39_x},
        // The tie itself goes to the even neighbour.
        {"1.0000000000009094947017729282379150390625", 1.0_x},
        {"1e-50", 0.0_x}, // below the smallest magnitude
        {"1.7e38", 0xFFC99E3C67p+87_x},
        {"1.7014118346039e38", 0xFFFFFFFFFFp+87_x}, // rounds down to the largest
        {"1.701411834604e38", std::nullopt},        // rounds beyond it
        {"1e39", std::nullopt},
        {"-2e38", std::nullopt},
        {".5", std::nullopt},
        {"5.", std::nullopt},
        {"-.5", std::nullopt},
        {"1234.", std::nullopt},
        {"1,5", std::nullopt},
        {"2.5 ", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {"$10", std::nullopt},
        {"1.2.3", std::nullopt},
        {"+-1", std::nullopt},
        {"1 e5", std::nullopt},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        std::optional<Real> v = ReadRealNumber(c.text);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_EQ(v->ext(), *c.value);
        }
    }
}

} // namespace
} // namespace kesu
