#include "kesu/screen/editor.h"

#include "kesu/screen/keyinput.h"
#include "kesu/screen/windows.h"

#include "platform/keys.h"
#include "platform/machine.h"

namespace kesu {

namespace {
// Blank to closing brace: no tilde, no control character, no umlaut.
bool Accepted(unsigned char c) {
    return c >= 32 && c <= 125;
}
// A character that was meant to be typed but that the editor cannot take.
bool IsDropped(unsigned char c) {
    return c >= 126 && c != platform::kKeyDelete;
}
} // namespace

std::string EditLine(int x, int y, int maxChars, void (*dropped)()) {
    platform::Graphics& g = platform::machine().graphics();
    std::string text;
    const int start = x;
    for (;;) {
        const char key = ReadPlainKey();
        const auto code = static_cast<unsigned char>(key);
        if (Accepted(code) && x - start < 8 * maxChars) {
            g.outTextXY(x, y, std::string_view(&key, 1));
            x += 8;
            text.push_back(key);
        } else if ((code == platform::kKeyBackspace || code == platform::kKeyDelete) && x > start) {
            x -= 8;
            ClearField(x, y, 1);
            text.pop_back();
        } else if (code == platform::kKeyEnter) {
            return text;
        } else if (dropped && IsDropped(code)) {
            dropped();
        }
    }
}

void FieldOut(int x, int y, int n, std::string_view text) {
    ClearField(x, y, n);
    // A negative n would turn into a huge length in the cast below and print the whole text.
    if (n <= 0) return;
    platform::machine().graphics().outTextXY(x, y, text.substr(0, static_cast<std::size_t>(n)));
}

} // namespace kesu
