#include "runtime/numtext.h"

#include <gtest/gtest.h>

namespace kesu {
namespace {

struct IntCase {
    long long v;
    int w;
    const char* text;
};

TEST(IntText, Table) {
    const IntCase cases[] = {
        {-42, 5, "  -42"},     {0, 0, "0"},
        {7, 1, "7"},           {123456, 3, "123456"}, // wider than its field: in full
        {-32768, 6, "-32768"}, {15, 4, "  15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(intText(c.v, c.w), c.text) << c.v;
}

struct RealCase {
    long double v; // stored as the nearest Real first
    int w;
    int d;
    const char* text;
};

TEST(RealText, Table) {
    const RealCase cases[] = {
        {12.34L, 5, 1, " 12.3"},
        {123.456L, 5, 2, "123.46"}, // six characters in a field of five
        {-0.4L, 5, 0, "   -0"},     // minus sign on a text of zeros
        {-0.004L, 6, 2, " -0.00"},
        {-0.04L, 4, 1, "-0.0"},
        {0, 4, 1, " 0.0"},
        {-0.0L, 4, 1, " 0.0"}, // no negative zero
        {0.5L, 3, 0, "  1"},   // halves away from zero
        {-0.5L, 3, 0, " -1"},
        {2.5L, 1, 0, "3"},
        {-2.5L, 1, 0, "-3"},
        {0.125L, 1, 2, "0.13"}, // exact tie at the last decimal
        {-0.125L, 1, 2, "-0.13"},
        {0.375L, 1, 2, "0.38"},
        {0.1251L, 1, 2, "0.13"},
        {0.1249L, 1, 2, "0.12"},
        {0.6L, 1, 0, "1"},
        {0.06L, 1, 1, "0.1"},
        {7, 5, 3, "7.000"},
        {1234.5L, 2, 0, "1235"},
        // The 11-digit rule: rounded at the 11th significant digit, later ones 0.
        {123456789012.345L, 0, 3, "123456789010.000"},
        {12345678901.5L, 0, 1, "12345678902.0"},
        {1234567890.125L, 0, 3, "1234567890.100"},
        {99999999999.5L, 0, 0, "100000000000"},
        {0.1L, 0, 11, "0.10000000000"},
        {1e20L, 0, 0, "100000000000000000000"},
        {-1e15L, 0, 2, "-1000000000000000.00"},
        {9.99999999996L, 0, 11, "10.00000000000"},
        {12.34L, 0, 11, "12.34000000000"}, // 12.339999999996507... at 11 digits
        {1.5L, 0, 12, "1.50000000000"},    // at most 11 decimals
    };
    for (const auto& c : cases)
        EXPECT_EQ(realText(Real(c.v), c.w, c.d), c.text) << double(c.v) << ':' << c.w << ':' << c.d;
}

TEST(RealText, ExactQuotients) {
    // 1/3 and 2/3 as 6-byte reals: 733007751851 * 2^-41 and * 2^-40.
    EXPECT_EQ(realText(Real(1) / Real(3), 0, 11), "0.33333333333");
    EXPECT_EQ(realText(Real(2) / Real(3), 0, 11), "0.66666666667");
    EXPECT_EQ(realText(Real(100000) / Real(3), 0, 11), "33333.33333300000");
    EXPECT_EQ(realText(Real(-2) / Real(3), 0, 3), "-0.667");
}

TEST(RealText, RangeEnds) {
    // (2^40 - 1) * 2^87 = 170141183460314489226776631181521715200
    EXPECT_EQ(realText(Real::largest(), 0, 0), "170141183460000000000000000000000000000");
    // 2^-128 = 2.9387358770557e-39
    EXPECT_EQ(realText(Real::smallest(), 0, 11), "0.00000000000");
    EXPECT_EQ(realText(-Real::smallest(), 0, 2), "-0.00");
}

struct ExpCase {
    long double v;
    int w;
    const char* text;
};

TEST(ExpText, Table) {
    const ExpCase cases[] = {
        {1.5L, 17, " 1.5000000000E+00"},
        {-0.001L, 15, "-1.00000000E-03"},
        {9.99999999996L, 17, " 1.0000000000E+01"}, // a carry raises the exponent
        {9.999999996L, 15, " 1.00000000E+01"},
        {0, 17, " 0.0000000000E+00"},
        {0, 15, " 0.00000000E+00"},
        {0.5L, 17, " 5.0000000000E-01"},
        {12345.678L, 15, " 1.23456780E+04"},
        {-123456.789L, 17, "-1.2345678900E+05"},
        {1.2345678905L, 15, " 1.23456789E+00"}, // the first digit dropped is 0
        {2.5L, 8, " 2.5E+00"},                  // one digit after the point
        {2.5L, 5, " 2.5E+00"},                  // at least one, written in full
        {2.25L, 8, " 2.3E+00"},                 // tie: away from zero
        {-2.25L, 8, "-2.3E+00"},
        {1.5L, 20, "    1.5000000000E+00"}, // at most ten, right-aligned
    };
    for (const auto& c : cases)
        EXPECT_EQ(expText(Real(c.v), c.w), c.text) << double(c.v) << ':' << c.w;
}

TEST(ExpText, ExponentsAtTheRangeEnds) {
    EXPECT_EQ(expText(Real::largest(), 17), " 1.7014118346E+38");
    EXPECT_EQ(expText(-Real::largest(), 15), "-1.70141183E+38");
    EXPECT_EQ(expText(Real::smallest(), 15), " 2.93873588E-39");
    EXPECT_EQ(expText(Real::smallest(), 17), " 2.9387358771E-39");
}

TEST(TruncText, Table) {
    const RealCase cases[] = {
        {-7.9L, 5, 0, "   -7"},     {-0.4L, 5, 0, "    0"}, // between -1 and 0: no sign
        {-1, 3, 0, " -1"},          {7.9L, 1, 0, "7"},
        {99999.99L, 3, 0, "99999"}, {123456789012.9L, 0, 0, "123456789010"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(truncText(Real(c.v), c.w), c.text) << double(c.v);
}

TEST(CutText, KeepsTheFirstCharacters) {
    EXPECT_EQ(cutText(realText(Real(123.456L), 5, 2), 5), "123.4");
    EXPECT_EQ(cutText("  -42", 5), "  -42");
    EXPECT_EQ(cutText("12", 5), "12");
    EXPECT_EQ(cutText("abc", 0), "");
}

} // namespace
} // namespace kesu
