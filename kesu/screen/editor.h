#pragma once
// All typed input goes through one small line editor that echoes in the
// current window; values are shown in fixed fields of character cells.
#include <string>
#include <string_view>

namespace kesu {

// Typing (codes 32 to 125) at (x, y) of the current window in the current
// colour, up to maxChars characters; Backspace and Delete remove the last one;
// Enter returns the text. Every other key, keys with extended codes whole, is
// ignored. The area is not cleared first.
// `dropped`, when given, is called for each character the editor cannot take
// (an umlaut, sharp s, tilde or any code above 125), so that a caller can say
// why nothing appeared.
std::string EditLine(int x, int y, int maxChars, void (*dropped)() = nullptr);

// ClearField(x, y, n), then the first n characters of text from (x, y) on.
void FieldOut(int x, int y, int n, std::string_view text);

} // namespace kesu
