/*
 * Checks the two readers of typed replies against tables: ParseNumber turns a reply into a float
 * and ReadTextField cuts out a text. Floats are compared exactly, because the rounding itself is
 * part of what is tested.
 */
#include "morv5/replies.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace morv5 {
namespace {

// Reading stops at the first character that does not fit, and what came before counts: "&17" is
// octal, 1 * 8 + 7 = 15, while "&18" stops at the 8 and gives 1. &H1000001 is 16777217, halfway
// between the floats 16777216 and 16777218, and goes to the one with the even mantissa.
TEST(ParseNumber, Replies) {
    const std::pair<std::string, float> cases[] = {
        {"  12.5 HA", 12.5f},
        {"HA", 0},
        {"", 0},
        {"-3", -3},
        {"+7", 7},
        {"12 5", 12}, // a blank ends the number
        {"\t\n 8", 8},
        {"1.5.5", 1.5f},
        {".5", 0.5f},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"0.1", 0.1f},
        {"1E2", 100},
        {"1e2", 100},
        {"2D-1", 0.2f},
        {"1.5e+1", 15},
        {"1E", 1}, // an exponent letter without digits is ignored
        {"1E+", 1},
        {"1Ex", 1},
        {"&H1F", 31},
        {"&h1f", 31},
        {"&O17", 15},
        {"&q17", 15},
        {"&17", 15},
        {"&18", 1},
        {"&B101", 5},
        {"&b2", 0},
        {"&", 0},
        {"&HG", 0},
        {"-&H10", 0}, // a sign before '&' is no number
        {"+&10", 0},
        {"&HFFFFFFFF", 4294967296.0f}, // any length, rounded once
        {"&H1000001", 16777216.0f},    // halfway: to even
        {"&H1000003", 16777220.0f},
        {"16777217", 16777216.0f},
        {"16777219", 16777220.0f},
        {"00000000000000000000000000000001", 1},
        {"1E39", FLT_MAX}, // beyond the range: the largest value of its sign
        {"-1E39", -FLT_MAX},
        {"100000000000000000000000000000000000000000000000000", FLT_MAX},
        {"&H" + std::string(40, 'F'), FLT_MAX},
    };
    for (const auto& [reply, expected] : cases)
        EXPECT_EQ(ParseNumber(reply), expected) << reply;
}

TEST(ParseNumber, ZeroIsNeverNegative) {
    for (const char* reply : {"-0", "-1E-50", "-0.0", "-0E5"}) {
        const float value = ParseNumber(reply);
        EXPECT_EQ(value, 0) << reply;
        // -0.0f compares equal to 0, so only the sign bit can tell them apart. "-1E-50" is too
        // small for a float and must lose its sign as well.
        EXPECT_FALSE(std::signbit(value)) << reply;
    }
    EXPECT_EQ(ParseNumber("1E-45"), 1e-45f); // the smallest subnormal stays
}

// An unquoted field ends at a comma and keeps the blanks before it; a quoted one may hold commas
// and runs to the closing quote or the end of the reply.
TEST(ReadTextField, Replies) {
    const std::pair<const char*, const char*> cases[] = {
        {"  R", "R"}, {"RUN", "RUN"}, {"  \"P,Q\" x", "P,Q"}, {"\"abc", "abc"}, {"E, more", "E"},
        {"  ,R", ""}, {"", ""},       {"ab  ,c", "ab  "},     {"\t\n p", "p"},
    };
    for (const auto& [reply, expected] : cases)
        EXPECT_EQ(ReadTextField(reply), expected) << reply;
}

} // namespace
} // namespace morv5
