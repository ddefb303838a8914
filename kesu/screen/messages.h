#pragma once
// The numbered messages of KESU.SPR shown in window E, typed answers at their
// input positions and the standard questions.
#include "kesu/files/message_file.h"
#include "kesu/screen/windows.h"

#include <string>
#include <string_view>

namespace kesu {

static_assert(kMessageLineLength == kWindowE.columns());

// A pixel position in the current window.
struct CellPosition {
    int x = 0, y = 0;
};

// The cell right after the last non-blank character of message n's last line,
// in window E: (8 x inputColumn, 8 x (lineCount - 1)).
CellPosition MessageInputPosition(int n);

// Window E cleared; lines 1 to lineCount, all 39 characters, in the current colour.
void ShowMessage(int n);
// Window E selected, not cleared; the line editor at message n's input position.
std::string InputLine(int n, int maxLength);
inline std::string InputLine(const Prompt& prompt) {
    return InputLine(prompt.message, prompt.width);
}
// The answer is not empty and its first character is the yes letter (any case).
bool IsYes(std::string_view answer);
// Message 3, then keys until the space bar; nothing is echoed.
void WaitSpace();
// Message 5 on row 1 of window E, below the menu prompt, and a one-character
// answer after it; true when the answer is yes.
bool ConfirmAction();

} // namespace kesu
