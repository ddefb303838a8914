/*
 * Converts between bytes and text, 3 bytes to 4 digits at a time. Both directions go through a
 * 24-bit number whose highest bits hold the first byte and the first digit. digit is the inverse
 * of kAlphabet, so the two must change together.
 */
#include "platform/terminal/base64.h"

#include <cstdint>

namespace platform::terminal {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        // n bytes need n + 1 digits and the rest is padding: the single byte 77 gives the group
        // 0x4D0000, digits 19 and 16, hence TQ==.
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[group >> (18 - 6 * k) & 63] : '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        std::size_t pad = 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int d = digit(c);
            // Padding counts as zero bits. Once it has begun, a further digit is refused, so AA=A
            // fails.
            if (c == '=' && last && k >= 2) {
                ++pad, d = 0;
            } else if (d < 0 || pad > 0) {
                return std::nullopt;
            }
            group = group << 6 | static_cast<std::uint32_t>(d);
        }
        // Each padding character stands for one byte less: TQ== gives one byte.
        for (std::size_t k = 0; k < 3 - pad; ++k)
            out += static_cast<char>(group >> (16 - 8 * k) & 255);
    }
    return out;
}

} // namespace platform::terminal
