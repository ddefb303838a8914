#pragma once
// The one case folding of both programs and their tools: the ASCII letters
// only, as the old system folded names, keys and file names. Every other byte
// (code page 437's letters, UTF-8) stays as it is, whatever the locale.
#include <string>
#include <string_view>

namespace platform {

constexpr char asciiUpper(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char asciiLower(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiUpper(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        c = asciiUpper(c);
    return s;
}
inline std::string asciiLower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        c = asciiLower(c);
    return s;
}

} // namespace platform
