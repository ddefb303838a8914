#include "morv5/templates.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <vector>

namespace morv5 {
namespace {

struct TemplateCase {
    const char* pattern;
    std::vector<float> values;
    const char* expected;
};

TEST(FormatUsing, Fields) {
    const TemplateCase cases[] = {
        {"####.##", {1234.5f}, "1234.50"},
        {"####.##", {12345.5f}, "%12345.5"},
        {"####.##", {-0.5f}, "  -0.50"},
        {"####.##", {-0.001f}, "  -0.00"}, // a negative value keeps its sign at zero
        {"####.##", {0.7f}, "   0.70"},    // 0.69999998807... rounds up
        {"####.##", {0}, "   0.00"},
        {"####.##", {0.125f}, "   0.13"}, // halves away from zero
        {"####.##", {-0.125f}, "  -0.13"},
        {"#######", {24.5f}, "     25"},
        {"#######", {-2.5f}, "     -3"},
        {"###.#", {100}, "100.0"},
        {"##", {5}, " 5"},
        {"###", {999.4f}, "999"},
        {"###", {999.6f}, "%999.5999755859375"}, // rounds to 1000: overflow, 16 digits
        {"###", {1000}, "%1000"},
        {"#", {-0.5f}, "%-0.5"}, // "-1" needs two places
        {"###", {FLT_MAX}, "%340282346638528900000000000000000000000"},
        // The exact 99999998430674944 is first cut to 16 significant digits.
        {"####################", {1e17f}, "   99999998430674940"},
        {"###. HA", {5}, "  5. HA"}, // a point without '#' after it is text
        {" YOUR POPULATION CHANGED FROM #### TO #### PEOPLE BUT",
         {100, 85.4f},
         " YOUR POPULATION CHANGED FROM  100 TO   85 PEOPLE BUT"},
        {"AT ###.# NOW ###.#", {100, 52.25f}, "AT 100.0 NOW  52.3"},
        {"NO FIELDS", {}, "NO FIELDS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatUsing(c.pattern, c.values), c.expected) << c.pattern;
}

TEST(FormatUsing, OverflowMakesTheLineLonger) {
    const std::string line = FormatUsing(PadTo("ONLY ### WORKERS", 20), {1234});
    EXPECT_EQ(line, "ONLY %1234 WORKERS    ");
    EXPECT_EQ(PadTo("AB", 5), "AB   ");
    EXPECT_EQ(PadTo("ABCDEF", 5), "ABCDEF");
}

} // namespace
} // namespace morv5
