#include "platform/quote.h"

#include <cstdio>

namespace platform {

namespace {

// The length of the UTF-8 sequence at `at`, or 0 when none starts there.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t n = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (n == 0 || at + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    // U+0080 to U+009F are control codes too (U+009B starts a terminal command).
    if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) return 0;
    return n;
}

} // namespace

std::string quoteForMessage(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t shown = 0; at < text.size() && shown < limit; ++shown) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++at;
        } else if (const std::size_t n = c >= 0x80 ? sequenceLength(text, at) : 0) {
            out.append(text.substr(at, n));
            at += n;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
            ++at;
        }
    }
    if (at < text.size()) out += "...";
    return out;
}

std::string quoteLinesForMessage(std::string_view text, std::size_t limit) {
    std::string quoted;
    for (;;) {
        const std::size_t end = text.find('\n');
        quoted += quoteForMessage(text.substr(0, end), limit);
        if (end == std::string_view::npos) return quoted;
        quoted += '\n';
        text.remove_prefix(end + 1);
    }
}

} // namespace platform
