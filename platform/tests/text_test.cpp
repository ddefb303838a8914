// Code page 437, the clock and time of day.
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/quote.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Each pair is checked in both directions. Code 225 counts as the German sharp s, not as the Greek
// beta it resembles, and 127 is the house sign rather than a control code.
TEST(Cp437, MapsTheCodesTheProgramsUse) {
    const std::pair<std::uint8_t, char32_t> cases[] = {
        {'A', U'A'},      {129, U'\u00FC'}, {132, U'\u00E4'}, {142, U'\u00C4'}, {148, U'\u00F6'},
        {153, U'\u00D6'}, {154, U'\u00DC'}, {225, U'\u00DF'}, {176, U'\u2591'}, {178, U'\u2593'},
        {179, U'\u2502'}, {196, U'\u2500'}, {218, U'\u250C'}, {219, U'\u2588'}, {220, U'\u2584'},
        {223, U'\u2580'}, {255, U'\u00A0'}, {127, U'\u2302'}};
    for (auto [code, unicode] : cases) {
        // Printed as int, since a uint8_t would appear as a raw character.
        EXPECT_EQ(cp437ToUnicode(code), unicode) << int(code);
        EXPECT_EQ(unicodeToCp437(unicode), code) << int(code);
    }
}

// If two of these codes shared one character, one of them would come back as the other.
TEST(Cp437, EveryHighCodeRoundTrips) {
    for (int code = 127; code < 256; ++code)
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << code;
}

// Codes 13 and 10 also have pictures in code page 437; in running text they must stay line ends.
TEST(Cp437, Utf8KeepsLineEnds) {
    EXPECT_EQ(cp437ToUtf8("Gr\x81\xE1\r\n"), "Gr\u00FC\u00DF\r\n");
}

// The two functions answer different questions about the same bytes. For a character cut short,
// the length says how many bytes it needs while decoding yields nothing. The length is 0 as soon
// as no character can begin that way: "\xE0" alone may still become one and gives 3, but
// "\xED\xA0" can only lead to a surrogate.
TEST(Utf8, OnlyTheShortestFormOfAUnicodeCharacterDecodes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t length; // what a stream reader waits for; 0: drop the first byte
        std::optional<char32_t> decoded;
    };
    // Where an A follows a \x escape the literal is split in two, because A is a hex digit and
    // would be read as part of the escape.
    const Case cases[] = {
        {"ASCII", "A", 1, U'A'},
        {"two bytes", "\xC3\xA4", 2, U'\u00E4'},
        {"three bytes", "\xE2\x82\xAC", 3, U'\u20AC'},
        {"four bytes", "\xF0\x9F\x98\x80", 4, U'\U0001F600'},
        {"lowest of two", "\xC2\x80", 2, U'\u0080'},
        {"lowest of three", "\xE0\xA0\x80", 3, U'\u0800'},
        {"lowest of four", "\xF0\x90\x80\x80", 4, U'\U00010000'},
        {"below the surrogates", "\xED\x9F\xBF", 3, U'\uD7FF'},
        {"above the surrogates", "\xEE\x80\x80", 3, U'\uE000'},
        {"highest", "\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF'},
        {"overlong NUL", "\xC0\x80", 0, std::nullopt},
        {"overlong two", "\xC1\xBF", 0, std::nullopt},
        {"overlong ESC in three", "\xE0\x80\x9B", 0, std::nullopt},
        {"overlong three", "\xE0\x9F\xBF", 0, std::nullopt},
        {"overlong four", "\xF0\x8F\xBF\xBF", 0, std::nullopt},
        {"first surrogate", "\xED\xA0\x80", 0, std::nullopt},
        {"last surrogate", "\xED\xBF\xBF", 0, std::nullopt},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, std::nullopt},
        {"lead F5", "\xF5\x80\x80\x80", 0, std::nullopt},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", 0, std::nullopt},
        {"FF", "\xFF", 0, std::nullopt},
        {"stray continuation", "\x80", 0, std::nullopt},
        {"second byte no continuation", "\xC3"
                                        "A",
         0, std::nullopt},
        {"third byte no continuation", "\xE2\x82"
                                       "A",
         0, std::nullopt},
        {"fourth byte no continuation", "\xF0\x9F\x98"
                                        "A",
         0, std::nullopt},
        {"cut after one of two", "\xC3", 2, std::nullopt},
        {"cut after two of three", "\xE2\x82", 3, std::nullopt},
        {"cut after three of four", "\xF0\x9F\x98", 4, std::nullopt},
        {"cut, could still be the lowest of three", "\xE0", 3, std::nullopt},
        {"cut surrogate", "\xED\xA0", 0, std::nullopt},
        {"cut beyond U+10FFFF", "\xF4\x90", 0, std::nullopt},
        {"empty", "", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8SequenceLength(c.bytes), c.length);
        std::size_t pos = 0;
        EXPECT_EQ(decodeUtf8(c.bytes, pos), c.decoded);
        // A failed decode leaves the position where it was, so skipping a bad byte is up to the
        // caller.
        EXPECT_EQ(pos, c.decoded ? c.length : 0);
    }
}

TEST(Utf8, EveryCharacterRoundTripsAndNoOtherFormDecodes) {
    // ASSERT stops at the first fault; with EXPECT a broken encoder could report over a million.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates have no UTF-8 form, so there is nothing to round-trip.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string bytes;
        appendUtf8(bytes, c);
        std::size_t pos = 0;
        ASSERT_EQ(decodeUtf8(bytes, pos), c) << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(pos, bytes.size()) << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(utf8SequenceLength(bytes), bytes.size()) << std::hex << static_cast<std::uint32_t>(c);
    }
    // Every lead and second byte, filled up with continuation bytes: what
    // decodes must be the one encoding of what it decodes to.
    for (int lead = 0x80; lead < 0x100; ++lead)
        for (int second = 0; second < 0x100; ++second) {
            // Two more continuation bytes are enough for the longest form. C3 A4 80 80 decodes to
            // U+00E4 and stops at position 2, so only C3 A4 is compared. An overlong form that got
            // through would be encoded again as fewer bytes and differ.
            const std::string bytes = {static_cast<char>(lead), static_cast<char>(second), '\x80', '\x80'};
            std::size_t pos = 0;
            const std::optional<char32_t> c = decodeUtf8(bytes, pos);
            if (!c) continue;
            std::string again;
            appendUtf8(again, *c);
            ASSERT_EQ(again, bytes.substr(0, pos)) << std::hex << lead << " " << second;
        }
}

// The characters end at bytes 1, 3, 6 and 10. A limit of 5 has room for only two of the euro
// sign's three bytes, so the prefix falls back to 3. A limit beyond the end gives the whole text.
TEST(Utf8, APrefixCutsNoCharacterInTwo) {
    const std::string text = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"; // a, ä, €, and an emoji
    const std::pair<std::size_t, std::string> cases[] = {
        {0, ""},
        {1, "a"},
        {2, "a"},
        {3, "a\xC3\xA4"},
        {5, "a\xC3\xA4"},
        {6, "a\xC3\xA4\xE2\x82\xAC"},
        {9, "a\xC3\xA4\xE2\x82\xAC"},
        {10, text},
        {80, text},
    };
    for (const auto& [limit, prefix] : cases)
        EXPECT_EQ(utf8Prefix(text, limit), prefix) << "at most " << limit << " bytes";
}

TEST(ClockTest, TicksAreTheOldTimersRate) {
    // 1193180 / 65536 ticks a second: 18 ticks in the first second, 1573040 in a day.
    EXPECT_EQ(nanosecondsToTicks(1'000'000'000), 18);
    // The exact figure is about 1573040.04; the fraction is dropped.
    EXPECT_EQ(nanosecondsToTicks(kNanosecondsPerDay), 1573040);
    // One tick is about 54925493.2 ns, and this direction rounds up. It has to, as the way back
    // rounds down: 5 ticks are about 274627466.1 ns, and cut to ...466 they would come back as 4.
    EXPECT_EQ(ticksToNanoseconds(1), 54925494);
    EXPECT_EQ(nanosecondsToTicks(ticksToNanoseconds(5)), 5);
}

// Every field needs its two digits, and the separators are fixed. The bad texts break one rule
// each: a short hour, hour 24, minute 60, missing hundredths, wrong separators and a letter as
// digit.
TEST(ClockTest, TimeOfDayParsesAndFormats) {
    EXPECT_EQ(parseTimeOfDay("07:05:09.42"), (TimeOfDay{7, 5, 9, 42}));
    for (const char* bad :
         {"7:05:09.42", "24:00:00.00", "12:60:00.00", "12:00:00", "12-00-00.00", "12:00:00.0a"})
        EXPECT_FALSE(parseTimeOfDay(bad)) << bad;
    // One hundredth after the last one of the day wraps round to midnight.
    EXPECT_EQ(timeOfDayFrom(nanosecondsFrom({23, 59, 59, 99}) + 10'000'000),
              (TimeOfDay{0, 0, 0, 0}));
    // 1.23456789 seconds are cut to 1 second and 23 hundredths.
    EXPECT_EQ(timeOfDayFrom(nanosecondsFrom({12, 0, 0, 0}) + 1'234'567'890),
              (TimeOfDay{12, 0, 1, 23}));
}

// Control bytes and bytes that form no valid character are shown as \x and two capital hex digits,
// while valid UTF-8 passes unchanged. Longer text is cut after 40 and marked with three dots; text
// of exactly 40 gets no dots.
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
             // The limit counts what was put in, not what is shown: 40 control bytes become 160
             // characters before the dots.
             std::string s;
             for (int i = 0; i < 40; ++i)
                 s += "\\x01";
             return s + "...";
         }()},
    };
    // PrintToString escapes the text, so a failure does not send these control bytes to the
    // terminal.
    for (const Case& c : cases)
        EXPECT_EQ(quoteForMessage(c.text), c.shown) << testing::PrintToString(c.text);
}

} // namespace
} // namespace platform
