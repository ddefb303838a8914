#include "platform/quote.h"

#include "platform/cp437.h"

#include <cstdio>

namespace platform {

namespace {

// The length of the UTF-8 sequence at `at`, or 0 when none starts there: the
// strict decoder's, so an overlong form, a surrogate or a code beyond U+10FFFF
// is no character either.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    std::size_t end = at;
    const std::optional<char32_t> c = decodeUtf8(text, end);
    // U+0080 to U+009F are control codes too (U+009B starts a terminal command).
    if (!c || *c < 0xA0) return 0;
    return end - at;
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
