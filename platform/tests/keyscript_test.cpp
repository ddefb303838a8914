/*
 * Checks the parser that turns a key script's text into a list of steps. One table pairs accepted
 * texts with the exact steps expected, the other pairs rejected texts with the position the error
 * must name. A last test looks at how the error message quotes an unknown name.
 */
#include "platform/keyscript.h"

#include "platform/keys.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Kind = ScriptStep::Kind;

ScriptStep plainKey(std::uint8_t c) {
    return {Kind::Single, c};
}
// A key that the program reads as two codes, 0 and then this one.
ScriptStep x(std::uint8_t c) {
    return {Kind::Extended, c};
}

struct GoodCase {
    const char* text;
    std::vector<ScriptStep> steps;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Going through
// std::string shows the text with control characters escaped, and without a pointer's address.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << testing::PrintToString(std::string(c.text));
}

class KeyScriptGood : public testing::TestWithParam<GoodCase> {};

TEST_P(KeyScriptGood, Parses) {
    EXPECT_EQ(parseKeyScript(GetParam().text), GetParam().steps);
}

// Line ends are layout and give no step, with or without a carriage return, while spaces and tabs
// are keys. Umlauts come in as UTF-8 and leave as code page 437, so the bytes C3 A4 become 132. A
// literal < has to be spelled <lt>, but a > outside a name stands for itself.
INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyScriptGood,
    testing::Values(GoodCase{"", {}},
                    GoodCase{"a b\t", {plainKey('a'), plainKey(' '), plainKey('b'), plainKey(9)}},
                    GoodCase{"1\r\n2\n", {plainKey('1'), plainKey('2')}},
                    GoodCase{"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F",
                             {plainKey(132), plainKey(148), plainKey(129), plainKey(142),
                              plainKey(153), plainKey(154), plainKey(225)}},
                    GoodCase{"<Enter><Esc><Backspace><Del><Tab><lt>",
                             {plainKey(13), plainKey(27), plainKey(8), plainKey(127), plainKey(9),
                              plainKey('<')}},
                    GoodCase{"<Up><Down><Left><Right><Home><End><PgUp><PgDn><Ins>",
                             {x(72), x(80), x(75), x(77), x(71), x(79), x(73), x(81), x(82)}},
                    GoodCase{"<F1><F10>", {x(59), x(68)}},
                    GoodCase{
                        "<PrtSc>a<Snap>>",
                        {{Kind::PrintScreen, 0}, plainKey('a'), {Kind::Snap, 0}, plainKey('>')}}));

// Both count from 1, and columns count characters, not bytes: the euro sign after an umlaut is in
// column 2 though it starts at the line's third byte. For a bad name the position is that of its
// opening <.
struct BadCase {
    const char* text;
    int line, column;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << testing::PrintToString(std::string(c.text));
}

class KeyScriptBad : public testing::TestWithParam<BadCase> {};

TEST_P(KeyScriptBad, NamesLineAndColumn) {
    try {
        parseKeyScript(GetParam().text, "play.keys");
        FAIL() << "accepted";
    } catch (const KeyScriptError& e) {
        EXPECT_EQ(e.line(), GetParam().line);
        EXPECT_EQ(e.column(), GetParam().column);
        // For "ab<Foo>" this is "play.keys:1:3: ". Only the prefix is compared, so the wording
        // after it may change freely.
        std::string prefix = "play.keys:" + std::to_string(GetParam().line) + ":" +
                             std::to_string(GetParam().column) + ": ";
        EXPECT_EQ(std::string(e.what()).substr(0, prefix.size()), prefix);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, KeyScriptBad,
                         testing::Values(BadCase{"ab<Foo>", 1, 3},      // unknown name
                                         BadCase{"a\nbc<enter>", 2, 3}, // names are exact
                                         BadCase{"<Enter", 1, 1},       // unclosed
                                         BadCase{"<Ent\ner>", 1, 1},    // closed on another line
                                         BadCase{"<>", 1, 1},           // empty name
                                         BadCase{"x\n\xC3\xA4\xE2\x82\xAC", 2, 2}, // euro sign
                                         BadCase{"a\x01", 1, 2},  // control character
                                         BadCase{"\xFF", 1, 1})); // not UTF-8

// An unknown name is shown with its control codes escaped and cut to 40
// characters: a script cannot drive the terminal through the error message.
TEST(KeyScriptError, QuotesTheNameHarmlessly) {
    try {
        parseKeyScript("<\x1b]0;owned\x07" + std::string(100, 'x') + ">");
        FAIL() << "accepted";
    } catch (const KeyScriptError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.find('\x1b'), std::string::npos) << what;
        // The cut counts characters before escaping: ESC, the eight of "]0;owned" and BEL make 10,
        // which leaves room for 30 of the 100 x's.
        EXPECT_NE(what.find("<\\x1B]0;owned\\x07" + std::string(30, 'x') + "...>"),
                  std::string::npos)
            << what;
    }
}

} // namespace
} // namespace platform
