/*
 * Turns the font text into a table of 256 glyphs at the first lookup and answers later lookups
 * from that table. The parser reads line by line, alternating between a glyph's header and its
 * eight rows, and any format error it detects ends in an exception.
 */
#include "platform/font.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A const object has internal linkage by default; extern, outside the unnamed namespace, lets
// another source file define it.
extern const char* const kFontText;

namespace {

struct FontTable {
    std::array<Glyph, 256> glyphs{};
    std::array<bool, 256> present{};
};

// font.txt: "code N" (decimal) starts a glyph, the next 8 lines are its rows
// of '#' (set) and '.' (clear); lines starting with ';' and empty lines are
// comments. A broken font is a build fault, so it throws at first use.
FontTable parseFont(std::string_view text) {
    FontTable table;
    int code = -1, row = 0, lineNumber = 0;
    std::size_t pos = 0;
    auto fail = [&](const std::string& why) {
        throw std::logic_error("font.txt line " + std::to_string(lineNumber) + ": " + why);
    };
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Rows are taken before comments are looked for, so an empty or ';' line inside a glyph is
        // an error.
        if (code >= 0 && row < 8) {
            if (line.size() != 8 || line.find_first_not_of("#.") != std::string_view::npos)
                fail("a glyph row is 8 of '#' and '.'");
            std::uint8_t bits = 0;
            // The leftmost character becomes bit 7: "#......#" gives 0x81.
            for (int i = 0; i < 8; ++i)
                if (line[i] == '#') bits |= static_cast<std::uint8_t>(0x80 >> i);
            table.glyphs[code][row++] = bits;
            continue;
        }
        if (line.empty() || line[0] == ';') continue;
        if (line.substr(0, 5) != "code ") fail("expected 'code N'");
        // Text after the number is ignored, so a header may carry a remark.
        std::size_t digitsEnd = line.find_first_not_of("0123456789", 5);
        std::string digits(line.substr(
            5, digitsEnd == std::string_view::npos ? std::string_view::npos : digitsEnd - 5));
        if (digits.empty()) fail("expected a code number");
        code = std::stoi(digits);
        if (code < 0 || code > 255) fail("code out of range");
        if (table.present[code]) fail("code given twice");
        table.present[code] = true;
        row = 0;
    }
    // The loop cannot notice a glyph cut short by the end of the text.
    if (code >= 0 && row < 8) fail("last glyph has fewer than 8 rows");
    return table;
}

const FontTable& font() {
    // Parsed once; if parsing throws, the next call tries again.
    static const FontTable table = parseFont(kFontText);
    return table;
}

} // namespace

const Glyph* fontGlyph(std::uint8_t code) {
    const FontTable& f = font();
    // The pointer refers to the static table, so callers need not copy or free the glyph.
    return f.present[code] ? &f.glyphs[code] : nullptr;
}

} // namespace platform
