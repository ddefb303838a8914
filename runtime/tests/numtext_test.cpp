#include "runtime/numtext.h"

#include <gtest/gtest.h>

namespace kesu {

using namespace kesu::literals;
namespace {

struct IntCase {
    long long value;
    int w;
    const char* text;
};

TEST(IntTextTest, Table) {
    const IntCase cases[] = {
        {-42, 5, "  -42"},     {0, 0, "0"},
        {7, 1, "7"},           {123456, 3, "123456"}, // wider than its field: in full
        {-32768, 6, "-32768"}, {15, 4, "  15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(intText(c.value, c.w), c.text) << c.value;
}

struct RealCase {
    Extended value; // stored as the nearest Real first
    int w;
    int decimals;
    const char* text;
};

TEST(RealTextTest, Table) {
    const RealCase cases[] = {
        {12.34_x, 5, 1, " 12.3"},
        {123.456_x, 5, 2, "123.46"}, // six characters in a field of five
        {-0.4_x, 5, 0, "   -0"},     // minus sign on a text of zeros
        {-0.004_x, 6, 2, " -0.00"},
        {-0.04_x, 4, 1, "-0.0"},
        {0, 4, 1, " 0.0"},
        {-0.0_x, 4, 1, " 0.0"}, // no negative zero
        {0.5_x, 3, 0, "  1"},   // halves away from zero
        {-0.5_x, 3, 0, " -1"},
        {2.5_x, 1, 0, "3"},
        {-2.5_x, 1, 0, "-3"},
        {0.125_x, 1, 2, "0.13"}, // exact tie at the last decimal
        {-0.125_x, 1, 2, "-0.13"},
        {0.375_x, 1, 2, "0.38"},
        {0.1251_x, 1, 2, "0.13"},
        {0.1249_x, 1, 2, "0.12"},
        {0.6_x, 1, 0, "1"},
        {0.06_x, 1, 1, "0.1"},
        {7, 5, 3, "7.000"},
        {1234.5_x, 2, 0, "1235"},
        // The 11-digit rule: rounded at the 11th significant digit, later ones 0.
        {123456789012.345_x, 0, 3, "123456789010.000"},
        {12345678901.5_x, 0, 1, "12345678902.0"},
        {1234567890.125_x, 0, 3, "1234567890.100"},
        {99999999999.5_x, 0, 0, "100000000000"},
        {0.1_x, 0, 11, "0.10000000000"},
        {1e20_x, 0, 0, "100000000000000000000"},
        {-1e15_x, 0, 2, "-1000000000000000.00"},
        {9.99999999996_x, 0, 11, "10.00000000000"},
        {12.34_x, 0, 11, "12.34000000000"}, // 12.339999999996507... at 11 digits
        {99.995_x, 5, 2, "99.99"}, // 99.994999999995...: one rounding, not 11 digits first
        {1.5_x, 0, 12, "1.50000000000"},    // at most 11 decimals
    };
    for (const auto& c : cases)
        EXPECT_EQ(realText(Real(c.value), c.w, c.decimals), c.text)
            << c.value.toDouble() << ':' << c.w << ':' << c.decimals;
}

TEST(RealTextTest, ExactQuotients) {
    // 1/3 and 2/3 as 6-byte reals: 733007751851 * 2^-41 and * 2^-40.
    EXPECT_EQ(realText(Real(1) / Real(3), 0, 11), "0.33333333333");
    EXPECT_EQ(realText(Real(2) / Real(3), 0, 11), "0.66666666667");
    EXPECT_EQ(realText(Real(100000) / Real(3), 0, 11), "33333.33333300000");
    EXPECT_EQ(realText(Real(-2) / Real(3), 0, 3), "-0.667");
}

TEST(RealTextTest, RangeEnds) {
    // (2^40 - 1) * 2^87 = 170141183460314489226776631181521715200
    EXPECT_EQ(realText(Real::largest(), 0, 0), "170141183460000000000000000000000000000");
    // 2^-128 = 2.9387358770557e-39
    EXPECT_EQ(realText(Real::smallest(), 0, 11), "0.00000000000");
    EXPECT_EQ(realText(-Real::smallest(), 0, 2), "-0.00");
}

struct ExpCase {
    Extended value;
    int w;
    const char* text;
};

TEST(ExpTextTest, Table) {
    const ExpCase cases[] = {
        {1.5_x, 17, " 1.5000000000E+00"},
        {-0.001_x, 15, "-1.00000000E-03"},
        {9.99999999996_x, 17, " 1.0000000000E+01"}, // a carry raises the exponent
        {9.999999996_x, 15, " 1.00000000E+01"},
        {0, 17, " 0.0000000000E+00"},
        {0, 15, " 0.00000000E+00"},
        {0.5_x, 17, " 5.0000000000E-01"},
        {12345.678_x, 15, " 1.23456780E+04"},
        {-123456.789_x, 17, "-1.2345678900E+05"},
        {1.2345678905_x, 15, " 1.23456789E+00"}, // the first digit dropped is 0
        {2.5_x, 8, " 2.5E+00"},                  // one digit after the point
        {2.5_x, 5, " 2.5E+00"},                  // at least one, written in full
        {2.25_x, 8, " 2.3E+00"},                 // tie: away from zero
        {-2.25_x, 8, "-2.3E+00"},
        {1.5_x, 20, "    1.5000000000E+00"}, // at most ten, right-aligned
    };
    for (const auto& c : cases)
        EXPECT_EQ(expText(Real(c.value), c.w), c.text) << c.value.toDouble() << ':' << c.w;
}

TEST(ExpTextTest, ExponentsAtTheRangeEnds) {
    EXPECT_EQ(expText(Real::largest(), 17), " 1.7014118346E+38");
    EXPECT_EQ(expText(-Real::largest(), 15), "-1.70141183E+38");
    EXPECT_EQ(expText(Real::smallest(), 15), " 2.93873588E-39");
    EXPECT_EQ(expText(Real::smallest(), 17), " 2.9387358771E-39");
}

TEST(TruncTextTest, Table) {
    const RealCase cases[] = {
        {-7.9_x, 5, 0, "   -7"},     {-0.4_x, 5, 0, "    0"}, // between -1 and 0: no sign
        {-1, 3, 0, " -1"},           {7.9_x, 1, 0, "7"},
        {99999.99_x, 3, 0, "99999"}, {123456789012.9_x, 0, 0, "123456789010"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(truncText(Real(c.value), c.w), c.text) << c.value.toDouble();
}

TEST(CutTextTest, KeepsTheFirstCharacters) {
    EXPECT_EQ(cutText(realText(Real(123.456_x), 5, 2), 5), "123.4");
    EXPECT_EQ(cutText("  -42", 5), "  -42");
    EXPECT_EQ(cutText("12", 5), "12");
    EXPECT_EQ(cutText("abc", 0), "");
}

} // namespace
} // namespace kesu
