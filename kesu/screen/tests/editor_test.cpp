// The line editor's keys and limits, and field output.
#include "kesu/screen/editor.h"
#include "kesu/screen/windows.h"
#include "screen_fixture.h"

#include "platform/recognise.h"

#include <gtest/gtest.h>

namespace kesu {
namespace {

using test::ExtendedPress;
using test::TypedKey;

// One row of the key table: maxChars is the limit handed to EditLine, and text is both the string
// it must return and what the field must show.
struct EditCase {
    const char* name;
    std::vector<TypedKey> keys; // Enter is added at the end
    int maxChars;
    std::string text;
};

std::vector<TypedKey> KeysTyped(std::string_view s) {
    std::vector<TypedKey> keys;
    // The cast keeps codes above 127 positive where char is signed: \x84 becomes 132. Without it
    // the braces would reject the narrowing from a signed char.
    for (char c : s)
        keys.push_back({false, static_cast<unsigned char>(c)});
    return keys;
}
// a is taken by value, so the keys stored in the case table stay unchanged when Enter is appended
// to them.
std::vector<TypedKey> operator+(std::vector<TypedKey> a, const std::vector<TypedKey>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const platform::TextGrid kGridA{62, 2, 32, 21};

TEST(EditLine, KeysAndLimits) {
    // Literals such as \x7f followed by 3 are split because a hex escape takes in every following
    // hex digit, and \x7f3 would be read as one escape.
    const EditCase cases[] = {
        {"ninth character ignored", KeysTyped("abcdefghi"), 8, "abcdefgh"},
        {"after Backspace one more", KeysTyped("abcdefgh\bXY"), 8, "abcdefgX"},
        {"Delete removes too",
         KeysTyped("12\x7f"
                   "3"),
         8, "13"},
        {"Backspace on empty does nothing",
         KeysTyped("\b\b\x7f"
                   "a"),
         8, "a"},
        {"Enter on empty", {}, 8, ""},
        {"umlauts, sharp s and tilde add nothing", KeysTyped("\x84\x94\x81\xe1~a"), 8, "a"},
        {"blank and closing brace are accepted", KeysTyped(" }"), 8, " }"},
        {"control keys and Esc are ignored",
         KeysTyped("\t\x1b\x01"
                   "b"),
         8, "b"},
        {"cursor keys type nothing",
         KeysTyped("a") + std::vector<TypedKey>{ExtendedPress(72), ExtendedPress(75)} +
             KeysTyped("b"),
         8, "ab"},
        {"extended Delete removes nothing",
         KeysTyped("ab") + std::vector<TypedKey>{ExtendedPress(83)}, 8, "ab"},
        {"one character", KeysTyped("ja"), 1, "j"},
        {"no characters", KeysTyped("ja"), 0, ""},
    };
    for (const EditCase& c : cases) {
        // Each case gets its own machine and script. The Enter at the end is what finishes
        // EditLine, also after keys that the limit dropped.
        test::HeadlessScreen screen(test::ScriptSteps({}, c.keys + KeysTyped("\r")));
        InitScreen();
        SelectWindow('A');
        EXPECT_EQ(EditLine(16, 8, c.maxChars), c.text) << c.name;
        // The field starts at x = 16, y = 8, which is column 2 of row 1. Two blanks, a text of 8
        // characters and 30 - 8 = 22 blanks make up the 32 columns of window A.
        EXPECT_EQ(platform::recogniseRowText(screen.graphics().frame(), kGridA, 1),
                  "  " + c.text + std::string(30 - c.text.size(), ' '))
            << c.name;
    }
}

TEST(EditLine, BackspaceClearsTheCellWithoutClearingAnythingElse) {
    test::HeadlessScreen screen(test::ScriptSteps("ab\b\r"));
    InitScreen();
    SelectWindow('E');
    platform::Graphics& g = screen.graphics();
    g.outTextXY(0, 0, "Name:");
    // b is typed at x = 40 + 8 = 48 in window E, which begins at screen x 2, so Backspace clears
    // from x = 50.
    EXPECT_EQ(EditLine(40, 0, 8), "a");
    const platform::TextGrid gridE{2, 176, 39, 2};
    EXPECT_EQ(platform::recogniseRowText(g.frame(), gridE, 0), "Name:a" + std::string(33, ' '));
    // The cleared field is one cell and one pixel column: (50, 176) to (58, 183).
    for (int x = 50; x <= 58; ++x)
        for (int y = 176; y <= 183; ++y)
            EXPECT_EQ(g.frame().at(x, y), 0) << x << "," << y;
    EXPECT_EQ(g.viewport().top, 176); // window E again
}

TEST(FieldOut, ClearsTheFieldAndShowsAtMostNCharacters) {
    struct Case {
        const char* text;
        int n;
        const char* shown;
    };
    const Case cases[] = {
        {"123.4", 5, "123.4"}, {"12", 5, "12   "}, {"12345678", 5, "12345"}, {"", 3, "   "}};
    for (const Case& c : cases) {
        test::HeadlessScreen screen;
        InitScreen();
        SelectWindow('A');
        platform::Graphics& g = screen.graphics();
        // Ten X fill cells 1 to 10, so whatever the field does not clear or overwrite can be seen.
        g.outTextXY(8, 0, "XXXXXXXXXX");
        FieldOut(8, 0, c.n, c.text);
        std::string shown;
        for (int i = 1; i <= c.n; ++i)
            shown += static_cast<char>(platform::recogniseCell(g.frame(), 62 + 8 * i, 2).code);
        EXPECT_EQ(shown, c.shown) << c.text;
        // The field's extra pixel column cuts into the next cell; the cells
        // after that keep their X.
        for (int i = c.n + 2; i <= 10; ++i)
            EXPECT_EQ(platform::recogniseCell(g.frame(), 62 + 8 * i, 2).code, 'X') << c.text << i;
        // With n = 5 the field covers screen x 70 to 109, and the extra column is 62 + 8 + 40 =
        // 110.
        for (int y = 2; y < 10; ++y)
            EXPECT_EQ(g.frame().at(62 + 8 + 8 * c.n, y), 0) << c.text;
    }
}

} // namespace
} // namespace kesu
