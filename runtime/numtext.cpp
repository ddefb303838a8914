#include "runtime/numtext.h"

namespace kesu {
std::string intText(long long v, int) { return std::to_string(v); }
std::string realText(Real, int, int) { return "0"; }
std::string expText(Real, int) { return " 0.0E+00"; }
std::string truncText(Real, int) { return "0"; }
std::string cutText(std::string_view text, std::size_t m) {
    return std::string(text.substr(0, m));
}
} // namespace kesu
