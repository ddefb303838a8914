/*
 * Writes text, reads replies and plays notes on the platform's console by the row rules of morv5.
 * Printed text goes character by character through WriteChar, which calls EndLine at the right
 * edge, and EndLine alone decides between moving down and scrolling. The cursor is kept by the
 * machine's console, so all methods share it and a text starts where the last one stopped.
 */
#include "morv5/console.h"

#include "platform/keys.h"

namespace morv5 {
namespace {
constexpr int kColumns = platform::kConsoleColumns;
constexpr std::size_t kLongestReply = 255;
constexpr double kSecondsPerDay = 86400.0;
} // namespace

void Console::HideKeyLine() {
    // There is no key label line to switch off here; what remains is the blank row 25.
    auto& c = machine_.console();
    for (int column = 1; column <= kColumns; ++column)
        c.put(platform::kConsoleRows, column, ' ');
}

// The column count is ignored: whatever is asked for, the machine's text screen is entered.
void Console::SetTextMode(int) {
    machine_.enterText();
}

void Console::ChooseColours(int foreground, int background, int border) {
    machine_.console().setColours(foreground, background);
    machine_.console().setBorder(border);
}

void Console::ClearScreen() {
    machine_.console().clear();
}

void Console::MoveCursor(int row, int column) {
    machine_.console().locate(row, column);
}

// Row 25 also takes the first branch: ending a line there scrolls the rows above it and leaves the
// cursor on row 24.
void Console::EndLine() {
    auto& c = machine_.console();
    if (c.cursorRow() >= kScrollRows) {
        c.scrollUp(1, kScrollRows); // row 25 never scrolls
        c.locate(kScrollRows, 1);
    } else {
        c.locate(c.cursorRow() + 1, 1);
    }
}

void Console::WriteChar(char ch) {
    auto& c = machine_.console();
    // The cast keeps codes above 127, such as the shade characters, positive where char is signed.
    c.put(c.cursorRow(), c.cursorColumn(), static_cast<std::uint8_t>(ch));
    if (c.cursorColumn() == kColumns)
        EndLine();
    else
        c.locate(c.cursorRow(), c.cursorColumn() + 1);
}

void Console::PrintText(std::string_view text) {
    const int length = static_cast<int>(text.size());
    // At column 70 a text of 11 ends in column 80 and stays; one of 12 moves to the next row. A
    // text longer than a row could not fit anywhere, so it starts at once and wraps.
    if (length <= kColumns && machine_.console().cursorColumn() + length - 1 > kColumns) EndLine();
    for (char ch : text)
        WriteChar(ch);
}

void Console::PrintLine(std::string_view text) {
    PrintText(text);
    EndLine();
}

void Console::EraseLastChar() {
    auto& c = machine_.console();
    int row = c.cursorRow();
    int column = c.cursorColumn() - 1;
    // At column 1 the last character stands in column 80 of the row above, even if the wrap
    // scrolled the screen, as the text moved up with it.
    if (column < 1) {
        if (row == 1) return;
        --row;
        column = kColumns;
    }
    c.put(row, column, ' ');
    c.locate(row, column);
}

std::string Console::AskLine(std::string_view prompt) {
    // The prompt and "? " wrap only after column 80; the fit rule does not apply to them.
    for (char ch : prompt)
        WriteChar(ch);
    WriteChar('?');
    WriteChar(' ');
    std::string entry;
    for (;;) {
        std::uint8_t key = machine_.readKey();
        bool erase = key == platform::kKeyBackspace;
        // An extended key arrives as two codes. The second is read even when the key is ignored,
        // or it would be taken for a typed character.
        if (key == platform::kKeyExtended) {
            erase = machine_.readKey() == platform::kExtLeft;
            if (!erase) continue;
        }
        if (key == platform::kKeyEnter) break;
        if (erase) {
            if (!entry.empty()) {
                entry.pop_back();
                EraseLastChar();
            }
        } else if (key == platform::kKeyEsc) {
            // Erased one by one, so an entry that wrapped onto another row disappears as well.
            for (; !entry.empty(); entry.pop_back())
                EraseLastChar();
        } else if (key >= 32 && key != platform::kKeyDelete && entry.size() < kLongestReply) {
            // Reply and screen change together; a key that is not stored is not echoed, so each
            // erase removes the right cell.
            entry += static_cast<char>(key);
            WriteChar(static_cast<char>(key));
        }
    }
    EndLine();
    return entry;
}

void Console::SoundNote(int frequency, int ticks) {
    machine_.playNote(frequency, ticks);
}

void Console::PauseOneSecond() {
    const double start = machine_.secondsSinceMidnight();
    for (;;) {
        double elapsed = machine_.secondsSinceMidnight() - start;
        // From 86399.5 to 0.5 the difference is -86399, and adding a day gives 1 second.
        if (elapsed < 0) elapsed += kSecondsPerDay; // the clock passed midnight
        if (elapsed >= 1) return;
        machine_.delay(10);
    }
}

} // namespace morv5
