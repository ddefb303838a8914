#include "platform/keyscript.h"

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/quote.h"

#include <array>
#include <optional>
#include <utility>

namespace platform {

namespace {

struct NamedKey {
    std::string_view name;
    ScriptStep step;
};

constexpr ScriptStep key(std::uint8_t code) {
    return {ScriptStep::Kind::Key, code};
}
constexpr ScriptStep extended(std::uint8_t code) {
    return {ScriptStep::Kind::ExtendedKey, code};
}

constexpr std::array<NamedKey, 28> kNames = {{
    {"Enter", key(kKeyEnter)},
    {"Esc", key(kKeyEsc)},
    {"Backspace", key(kKeyBackspace)},
    {"Del", key(kKeyDelete)},
    {"Tab", key(kKeyTab)},
    {"lt", key('<')},
    {"Up", extended(kExtUp)},
    {"Down", extended(kExtDown)},
    {"Left", extended(kExtLeft)},
    {"Right", extended(kExtRight)},
    {"Home", extended(kExtHome)},
    {"End", extended(kExtEnd)},
    {"PgUp", extended(kExtPgUp)},
    {"PgDn", extended(kExtPgDn)},
    {"Ins", extended(kExtIns)},
    {"F1", extended(kExtF1)},
    {"F2", extended(kExtF1 + 1)},
    {"F3", extended(kExtF1 + 2)},
    {"F4", extended(kExtF1 + 3)},
    {"F5", extended(kExtF1 + 4)},
    {"F6", extended(kExtF1 + 5)},
    {"F7", extended(kExtF1 + 6)},
    {"F8", extended(kExtF1 + 7)},
    {"F9", extended(kExtF1 + 8)},
    {"F10", extended(kExtF10)},
    {"PrtSc", {ScriptStep::Kind::PrintScreen, 0}},
    {"Snap", {ScriptStep::Kind::Snap, 0}},
    {"", key(0)}, // never matches: an empty name is unknown
}};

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
            const NamedKey* found = nullptr;
            for (const NamedKey& k : kNames)
                if (!k.name.empty() && k.name == keyName) found = &k;
            if (!found) fail(line, column, "unknown key name <" + quoteForMessage(keyName) + ">");
            steps.push_back(found->step);
            // Columns count characters; names are ASCII, so bytes are characters here.
            column += static_cast<int>(close + 1 - at);
            pos = close + 1;
            continue;
        }
        std::optional<std::uint8_t> code;
        if (*c == U'\t')
            code = kKeyTab;
        else if (*c >= 32)
            code = unicodeToCp437(*c);
        if (!code) fail(line, column, "character without a code page 437 code");
        steps.push_back(key(*code));
        ++column;
    }
    return steps;
}

} // namespace platform
