/*
 * Turns the text of a key script into the key events it stands for, in one pass from start to end.
 * Each character yields one event, is skipped as a line end, or opens a bracketed name that is
 * looked up in two tables. The first thing that cannot be read throws with its position, so a
 * caller gets the whole script or nothing.
 */
#include "platform/keyscript.h"

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/quote.h"

#include <array>
#include <optional>
#include <utility>

namespace platform {

namespace {

// The keys with a name of their own besides the cursor and function keys.
struct ScriptName {
    std::string_view name;
    ScriptStep step;
};
constexpr ScriptName kNames[] = {
    {"Enter", codeKey(kKeyEnter)},
    {"Esc", codeKey(kKeyEsc)},
    {"Backspace", codeKey(kKeyBackspace)},
    {"Del", codeKey(kKeyDelete)},
    {"Tab", codeKey(kKeyTab)},
    {"lt", codeKey('<')},
    {"PrtSc", {KeyEvent::Kind::PrintScreen, 0}},
    {"Snap", {KeyEvent::Kind::Snap, 0}},
};

// Matches case exactly and gives the key without modifiers: <F1> becomes 0 then 59, while <f1> and
// <> find nothing.
std::optional<ScriptStep> named(std::string_view name) {
    for (const ScriptName& k : kNames)
        if (k.name == name) return k.step;
    for (const ExtendedCodes& k : kExtendedKeys)
        if (name == k.name) return extendedKey(k.plain);
    return std::nullopt;
}

} // namespace

std::vector<ScriptStep> parseKeyScript(std::string_view text, const std::string& name) {
    std::vector<ScriptStep> steps;
    int line = 1, column = 1;
    auto fail = [&](int l, int c, const std::string& why) {
        throw KeyScriptError(name + ":" + std::to_string(l) + ":" + std::to_string(c) + ": " + why,
                             l, c);
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t at = pos;
        auto c = decodeUtf8(text, pos);
        if (!c) fail(line, column, "not UTF-8 text");
        if (*c == U'\n') {
            ++line, column = 1;
            continue;
        }
        // A CR gives no key but takes a column; only LF starts a new line, so CR LF counts as one.
        if (*c == U'\r') {
            ++column;
            continue;
        }
        if (*c == U'<') {
            // Only the name is searched for a line end: a script is often one long line.
            std::size_t close = text.find('>', pos);
            if (close == std::string_view::npos ||
                text.substr(pos, close - pos).find_first_of("\r\n") != std::string_view::npos)
                fail(line, column, "'<' without a closing '>' (write <lt> for a '<' key)");
            std::string_view keyName = text.substr(pos, close - pos);
            const std::optional<ScriptStep> found = named(keyName);
            if (!found) fail(line, column, "unknown key name <" + quoteForMessage(keyName) + ">");
            // With <F1> at column 5, close + 1 - at is 4, so the next key stands at column 9.
            steps.push_back(*found);
            // Columns count characters; names are ASCII, so bytes are characters here.
            column += static_cast<int>(close + 1 - at);
            pos = close + 1;
            continue;
        }
        std::optional<std::uint8_t> code;
        // Below 32 only a tab is taken here; other control characters leave the code empty and
        // fail.
        if (*c == U'\t')
            code = kKeyTab;
        else if (*c >= 32)
            code = unicodeToCp437(*c);
        if (!code) fail(line, column, "character without a code page 437 code");
        steps.push_back(codeKey(*code));
        ++column;
    }
    return steps;
}

} // namespace platform
