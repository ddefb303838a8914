/*
 * Writes the numbered messages into window E and reads the answers typed after them. Text, line
 * count and input column come from the message record. Coordinates count from the selected window,
 * so each routine that draws or reads selects E first, directly or through ShowMessage.
 */
#include "kesu/screen/editor.h"
#include "kesu/screen/keyinput.h"
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/windows.h"

#include "platform/machine.h"

namespace kesu {

CellPosition MessageInputPosition(int n) {
    const MessageRecord& m = getMessage(n);
    return {8 * m.inputColumn, 8 * (m.lineCount - 1)};
}

void ShowMessage(int n) {
    SelectWindow('E');
    ClearWindow();
    platform::Graphics& g = platform::machine().graphics();
    const MessageRecord& m = getMessage(n);
    for (int i = 0; i < m.lineCount; ++i)
        g.outTextXY(0, 8 * i, m.lines[i]);
}

std::string InputLine(int n, int maxLength) {
    SelectWindow('E');
    const CellPosition at = MessageInputPosition(n);
    return EditLine(at.x, at.y, maxLength);
}

bool IsYes(std::string_view answer) {
    // The length is tested first because answer[0] does not exist for an empty answer.
    return !answer.empty() && UpCaseUmlaut(answer[0]) == UpCaseUmlaut(yesLetter);
}

void WaitSpace() {
    ShowMessage(kWaitSpaceMessage.message);
    while (ReadPlainKey() != ' ') {
    }
}

bool ConfirmAction() {
    // Below the menu prompt that window E still holds, which stays visible.
    SelectWindow('E');
    const MessageRecord& m = getMessage(kConfirmPrompt.message);
    // Drawing stops at the input column, so trailing blanks of the message never reach the
    // answer's cell.
    platform::machine().graphics().outTextXY(0, 8,
                                             std::string_view(m.lines[0]).substr(0, m.inputColumn));
    return IsYes(EditLine(8 * m.inputColumn, 8, kConfirmPrompt.width));
}

} // namespace kesu
