// Code page 437, the clock and time of day.
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/quote.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Cp437, MapsTheCodesTheProgramsUse) {
    const std::pair<std::uint8_t, char32_t> cases[] = {
        {'A', U'A'},      {129, U'\u00FC'}, {132, U'\u00E4'}, {142, U'\u00C4'}, {148, U'\u00F6'},
        {153, U'\u00D6'}, {154, U'\u00DC'}, {225, U'\u00DF'}, {176, U'\u2591'}, {178, U'\u2593'},
        {179, U'\u2502'}, {196, U'\u2500'}, {218, U'\u250C'}, {219, U'\u2588'}, {220, U'\u2584'},
        {223, U'\u2580'}, {255, U'\u00A0'}, {127, U'\u2302'}};
    for (auto [code, unicode] : cases) {
        EXPECT_EQ(cp437ToUnicode(code), unicode) << int(code);
        EXPECT_EQ(unicodeToCp437(unicode), code) << int(code);
    }
}

TEST(Cp437, EveryHighCodeRoundTrips) {
    for (int code = 127; code < 256; ++code)
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << code;
}

TEST(Cp437, Utf8KeepsLineEnds) {
    EXPECT_EQ(cp437ToUtf8("Gr\x81\xE1\r\n"), "Gr\u00FC\u00DF\r\n");
}

TEST(ClockTest, TicksAreTheOldTimersRate) {
    // 1193180 / 65536 ticks a second: 18 ticks in the first second, 1573040 in a day.
    EXPECT_EQ(nanosecondsToTicks(1'000'000'000), 18);
    EXPECT_EQ(nanosecondsToTicks(kNanosecondsPerDay), 1573040);
    EXPECT_EQ(ticksToNanoseconds(1), 54925494);
    EXPECT_EQ(nanosecondsToTicks(ticksToNanoseconds(5)), 5);
}

TEST(ClockTest, TimeOfDayParsesAndFormats) {
    EXPECT_EQ(parseTimeOfDay("07:05:09.42"), (TimeOfDay{7, 5, 9, 42}));
    for (const char* bad :
         {"7:05:09.42", "24:00:00.00", "12:60:00.00", "12:00:00", "12-00-00.00", "12:00:00.0a"})
        EXPECT_FALSE(parseTimeOfDay(bad)) << bad;
    EXPECT_EQ(timeOfDayFrom(nanosecondsFrom({23, 59, 59, 99}) + 10'000'000),
              (TimeOfDay{0, 0, 0, 0}));
    EXPECT_EQ(timeOfDayFrom(nanosecondsFrom({12, 0, 0, 0}) + 1'234'567'890),
              (TimeOfDay{12, 0, 1, 23}));
}

TEST(Quoted, ShowsOutsideTextHarmlessly) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\x1b[2J\t\x7f", "\\x1B[2J\\x09\\x7F"},
        {"Gr\xC3\xBCnland", "Gr\xC3\xBCnland"}, // UTF-8 stays
        {"\xC2\x9B"
         "31m",
         "\\xC2\\x9B31m"},                            // a C1 control code does not
        {"\xFF\xC3", "\\xFF\\xC3"},                   // nor bytes that are no UTF-8
        {"\xE0\x80\x9B", "\\xE0\\x80\\x9B"},          // an overlong ESC is no character
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},          // nor a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // nor a code beyond U+10FFFF
        {std::string(41, 'a'), std::string(40, 'a') + "..."},
        {std::string(40, 'a'), std::string(40, 'a')},
        {std::string(50, '\x01'),
         [] {
             std::string s;
             for (int i = 0; i < 40; ++i)
                 s += "\\x01";
             return s + "...";
         }()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quoteForMessage(c.text), c.shown) << testing::PrintToString(c.text);
}

} // namespace
} // namespace platform
