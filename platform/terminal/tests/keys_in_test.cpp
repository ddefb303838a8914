/*
 * Checks that KeyDecoder turns the bytes a terminal sends into key events, each a kind and a code.
 * One table of byte strings and expected keys runs through two parameterised tests, first in one
 * piece and then byte by byte; both join what feed() returns with what flush() gives at the end.
 * The plain tests after the table look at what the decoder holds between calls: an escape or a
 * UTF-8 character that is not yet complete, and broken UTF-8 that must not be held at all.
 */
#include "platform/terminal/keys_in.h"

#include <gtest/gtest.h>

namespace platform::terminal {
namespace {

using K = KeyEvent::Kind;

struct Case {
    // A C string, so a row cannot hold a zero byte: the input would end there.
    const char* bytes;
    std::vector<KeyEvent> keys;
};

// Names each case by its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << testing::PrintToString(std::string(c.bytes));
}

class KeysIn : public testing::TestWithParam<Case> {};

TEST_P(KeysIn, TerminalBytesBecomeTheOldCodes) {
    KeyDecoder d;
    std::vector<KeyEvent> keys = d.feed(GetParam().bytes);
    // feed() holds back an escape that may still go on, so the rows "\x1b" and "\x1b[" get their
    // keys only here.
    std::vector<KeyEvent> rest = d.flush();
    keys.insert(keys.end(), rest.begin(), rest.end());
    EXPECT_EQ(keys, GetParam().keys) << testing::PrintToString(std::string(GetParam().bytes));
}

// A terminal may hand over its bytes in any pieces: one at a time gives the same keys.
TEST_P(KeysIn, ByteByByteGivesTheSameKeys) {
    KeyDecoder d;
    std::vector<KeyEvent> keys;
    for (const char* b = GetParam().bytes; *b != 0; ++b) {
        // The length of 1 matters: built from b alone, the view would run to the end of the
        // string.
        const std::vector<KeyEvent> some = d.feed(std::string_view(b, 1));
        keys.insert(keys.end(), some.begin(), some.end());
    }
    const std::vector<KeyEvent> rest = d.flush();
    keys.insert(keys.end(), rest.begin(), rest.end());
    EXPECT_EQ(keys, GetParam().keys);
}

// Each row runs through both tests above. Several byte forms may stand for one key: "\x1b[H" and
// "\x1b[1~" both give 71, and "\x1b[1;5C" gives the same 77 as "\x1b[C". In the last row "a" is a
// literal of its own, since a hex escape would otherwise take it as a further digit.
INSTANTIATE_TEST_SUITE_P(
    Table, KeysIn,
    testing::Values(
        Case{"\r", {{K::Single, 13}}}, Case{"\x7f", {{K::Single, 8}}}, Case{"\b", {{K::Single, 8}}},
        Case{"\t", {{K::Single, 9}}},
        Case{"a1 ", {{K::Single, 'a'}, {K::Single, '1'}, {K::Single, ' '}}},
        Case{"\x1b[3~", {{K::Single, 127}}}, Case{"\x1b", {{K::Single, 27}}},
        Case{"\x1b[A\x1b[B\x1b[C\x1b[D",
             {{K::Extended, 72}, {K::Extended, 80}, {K::Extended, 77}, {K::Extended, 75}}},
        Case{"\x1bOA\x1bOD", {{K::Extended, 72}, {K::Extended, 75}}},
        Case{"\x1b[1;5C", {{K::Extended, 77}}},
        Case{"\x1b[H\x1b[F\x1b[1~\x1b[4~",
             {{K::Extended, 71}, {K::Extended, 79}, {K::Extended, 71}, {K::Extended, 79}}},
        Case{"\x1b[2~\x1b[5~\x1b[6~", {{K::Extended, 82}, {K::Extended, 73}, {K::Extended, 81}}},
        Case{"\x1bOP\x1bOS\x1b[[A\x1b[[E",
             {{K::Extended, 59}, {K::Extended, 62}, {K::Extended, 59}, {K::Extended, 63}}},
        Case{"\x1b[15~\x1b[17~\x1b[21~\x1b[23~",
             {{K::Extended, 63}, {K::Extended, 64}, {K::Extended, 68}, {K::Extended, 133}}},
        Case{"\x1b[24~", {{K::PrintScreen, 0}}},
        Case{"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\x84\xc3\x96\xc3\x9c",
             {{K::Single, 132},
              {K::Single, 148},
              {K::Single, 129},
              {K::Single, 225},
              {K::Single, 142},
              {K::Single, 153},
              {K::Single, 154}}},
        Case{"\xe2\x82\xac", {}},                           // no such key on the old keyboard
        Case{"\x1bx", {{K::Single, 27}, {K::Single, 'x'}}}, // Esc, then x
        Case{"\x1b[", {{K::Single, 27}, {K::Single, '['}}}, // cut off: what was typed
        Case{"\x1b[200~", {}},                              // a pasting mark
        // Bytes that are no UTF-8 are dropped one by one, and what follows is a key again.
        Case{"\xC0\x80\xE0\x80\x9B\xED\xA0\x80\xF4\x90\x80\x80\xFF\xC3"
             "a",
             {{K::Single, 'a'}}}));

TEST(KeysIn, ALoneEscWaitsForWhatFollows) {
    KeyDecoder d;
    EXPECT_TRUE(d.feed("\x1b").empty());
    EXPECT_TRUE(d.pending());
    // The held Esc and these two bytes make one key, not Esc, '[' and 'A'.
    EXPECT_EQ(d.feed("[A"), (std::vector<KeyEvent>{{K::Extended, 72}}));
    EXPECT_FALSE(d.pending());
    EXPECT_TRUE(d.feed("\x1b").empty());
    // With nothing after it, only flush() can settle that the Esc was a key by itself.
    EXPECT_EQ(d.flush(), (std::vector<KeyEvent>{{K::Single, 27}}));
    EXPECT_FALSE(d.pending());
}

TEST(KeysIn, ACharacterSplitAcrossReadsIsOneKey) {
    KeyDecoder d;
    EXPECT_TRUE(d.feed("\xc3").empty());
    EXPECT_EQ(d.feed("\xa4"), (std::vector<KeyEvent>{{K::Single, 132}}));
    // The cut falls inside the number, so the digit read so far must be kept until "4~" completes
    // 24.
    EXPECT_TRUE(d.feed("\x1b[2").empty());
    EXPECT_EQ(d.feed("4~"), (std::vector<KeyEvent>{{K::PrintScreen, 0}}));
}

TEST(KeysIn, OnlyBytesThatCanStillBecomeACharacterAreWaitedFor) {
    struct Case {
        const char* what;
        const char* bytes;
        // Whether pending() must hold after these bytes. None of the rows gives a key by itself.
        bool waits;
    };
    const Case cases[] = {
        {"the first of two", "\xC3", true},
        {"two of three", "\xE2\x82", true},
        {"three of four", "\xF0\x9F\x98", true},
        {"the start of an overlong form", "\xE0\x80", false},
        {"the start of a surrogate", "\xED\xA0", false},
        {"the start of a code beyond U+10FFFF", "\xF4\x90", false},
        {"a five-byte lead", "\xF8", false},
        {"a stray continuation byte", "\x80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyDecoder d;
        EXPECT_TRUE(d.feed(c.bytes).empty());
        // A second byte can already rule a character out: after E0 it must be at least A0, so E0
        // 80 is dropped at once, while E2 82 may still become a character.
        EXPECT_EQ(d.pending(), c.waits);
        // Whatever was waited for, the next key is a key of its own.
        EXPECT_EQ(d.feed("a"), (std::vector<KeyEvent>{{K::Single, 'a'}}));
    }
}

} // namespace
} // namespace platform::terminal
