#pragma once
// The numbered messages of KESU.SPR, the yes letter, and what the messages the
// program uses are for.
#include "runtime/dostext.h"

#include <array>
#include <cstdint>
#include <string>

namespace kesu {

inline constexpr const char* kMessageFile = "KESU.SPR";

// The old table held 40; 41 tells that a game is being played by another program,
// 42 to 48, where a data set in another language has them, translate the
// model's seven shortage warnings, in the model's order; 49 says why a typed
// character did not appear in a game name, 50 that a number needs a point, 51
// that a resumed game's decisions file could not vouch for its years; 52 and
// 53 are the notices beside the screen after a print and when a picture could
// not be written, so that they speak the data set's language.
inline constexpr int kMessageCount = 53;
inline constexpr int kFirstWarningMessage = 42;
inline constexpr int kLastWarningMessage = 48;
inline constexpr std::size_t kMessageLineLength = 39; // a line fills window E

struct MessageRecord {
    std::uint8_t lineCount = 0; // the last line holding a non-blank character: 0 to 2
    // Line i at lines[i - 1], 39 characters: blank-filled when the file supplies
    // the message, all zero bytes when it does not.
    std::array<std::string, 2> lines{std::string(kMessageLineLength, '\0'),
                                     std::string(kMessageLineLength, '\0')};
    std::uint8_t inputColumn = 0; // column (1 to 39) of the last non-blank of line lineCount
};

// A message that asks for an answer typed or echoed after its text, and the
// characters the answer takes. The data checker makes sure that each leaves
// room for its answer; the planning dialogues keep their prompts in their tables.
struct Prompt {
    int message;
    int width;
    const char* what;     // for the data checker's reports
    bool oneLine = false; // only line 1 is shown
};
inline constexpr Prompt kMenuPrompt{2, 1, "menu prompt"};
inline constexpr Prompt kSaveAndLeavePrompt{4, 1, "save and leave question"};
inline constexpr Prompt kConfirmPrompt{5, 1, "confirmation", true};
inline constexpr Prompt kNewGamePrompt{6, 8, "name of a new game"};
inline constexpr Prompt kSavedGamePrompt{8, 8, "name of a saved game"};
inline constexpr Prompt kOverwritePrompt{17, 1, "overwrite question"};
inline constexpr Prompt kShellPrompts[] = {kMenuPrompt,    kSaveAndLeavePrompt, kConfirmPrompt,
                                           kNewGamePrompt, kSavedGamePrompt,    kOverwritePrompt};

// A message shown as the file has it, without an answer.
struct ShownMessage {
    int message;
    const char* what; // for the data checker's reports
};
inline constexpr ShownMessage kYesLetterMessage{1, "yes letter"};
inline constexpr ShownMessage kWaitSpaceMessage{3, "wait for the space bar"};
inline constexpr ShownMessage kLockedMessage{7, "saved game locked"};
inline constexpr ShownMessage kNotFoundMessage{9, "saved game not found"};
inline constexpr ShownMessage kRefusalMessage{11, "refusal"};
inline constexpr ShownMessage kFewInhabitantsEnding{13, "end: too few inhabitants"};
inline constexpr ShownMessage kDebtEnding{15, "end: debt"};
inline constexpr ShownMessage kIntroductionMessage{23, "introduction prompt"};
inline constexpr ShownMessage kDebtAlarmMessage{36, "debt alarm"};
inline constexpr ShownMessage kEndedGameMessage{37, "ended game resumed"};
inline constexpr ShownMessage kDiskFullMessage{38, "too little disk space"};
inline constexpr ShownMessage kRefusedNameMessage{39, "refused game name"};
inline constexpr ShownMessage kUnreadableGameMessage{40, "unreadable saved game"};
inline constexpr ShownMessage kGameInUseMessage{41, "game in use"};
inline constexpr ShownMessage kDecimalPointMessage{50, "decimal comma in a number"};
inline constexpr ShownMessage kDecisionsRestartedMessage{51, "decisions file started anew"};
inline constexpr ShownMessage kShownMessages[] = {kYesLetterMessage,
                                                  kWaitSpaceMessage,
                                                  kLockedMessage,
                                                  kNotFoundMessage,
                                                  kRefusalMessage,
                                                  kFewInhabitantsEnding,
                                                  kDebtEnding,
                                                  kIntroductionMessage,
                                                  kDebtAlarmMessage,
                                                  kEndedGameMessage,
                                                  kDiskFullMessage,
                                                  kRefusedNameMessage,
                                                  kUnreadableGameMessage,
                                                  kGameInUseMessage,
                                                  kDecimalPointMessage,
                                                  kDecisionsRestartedMessage};
// Line 1 alone, on the row of window E that a name prompt's answer leaves free,
// while the name is still being typed.
inline constexpr ShownMessage kNameCharacterMessage{49, "character a game name cannot hold"};
// Line 1 alone, outside the screen (window title, terminal line); {} stands
// for the file's name.
inline constexpr ShownMessage kPrintedNotice{52, "notice after a print"};
inline constexpr ShownMessage kNotPrintedNotice{53, "notice of a picture not printed"};

// The first character of line 1 of message 1; a zero byte when the file has
// no message 1, so that no answer is yes.
extern char yesLetter;

// Message n (1 to kMessageCount); an empty record for any other number.
const MessageRecord& getMessage(int n);

// Line 1 of message n without its trailing blanks, as UTF-8 for a text
// outside the screen; empty when the file has no such message.
std::string messageLineText(int n);

// Reads KESU.SPR from the current directory; a missing file stops with
// run-time error 2. From then on a print is noticed in the file's language.
void loadMessages();
// The record rules on an open file: the table zeroed first.
void readMessages(DosTextReader& in);

} // namespace kesu
