#pragma once
// The text screen of morv5 on the platform's console: rows 1 to 24 scroll, row 25 is
// reached only by positioning; texts that do not fit the rest of a row start on the next.
#include "platform/machine.h"

#include <string>
#include <string_view>

namespace morv5 {

inline constexpr int kScrollRows = 24;
inline constexpr char kDarkShade = '\xB2';
inline constexpr char kLightShade = '\xB0';

class Console {
  public:
    explicit Console(platform::Machine& machine) : machine_(machine) {}

    void HideKeyLine();
    void SetTextMode(int columns);
    void ChooseColours(int foreground, int background, int border);
    void ClearScreen();
    void MoveCursor(int row, int column);
    void PrintText(std::string_view text);
    void EndLine();
    // PrintText, then EndLine.
    void PrintLine(std::string_view text);
    std::string AskLine(std::string_view prompt);
    void SoundNote(int frequency, int ticks);
    void PauseOneSecond();

  private:
    // One character at the cursor; after column 80 the line ends.
    void WriteChar(char ch);
    // Backspace during line input: the cell before the cursor is blanked.
    void EraseLastChar();

    platform::Machine& machine_;
};

} // namespace morv5
