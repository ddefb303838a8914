#include "kesu/files/message_file.h"
#include "kesu/files/records.h"

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace kesu {

char yesLetter = '\0';

namespace {

std::array<MessageRecord, kMessageCount> messages;

// Exactly 2 lines, whatever they begin with: a one-line record takes the
// following header as its second line.
void readMessage(DosTextReader& in, MessageRecord& m) {
    m.lines.fill(std::string(kMessageLineLength, ' '));
    m.lineCount = 0;
    m.inputColumn = 0;
    for (int i = 1; i <= 2 && !in.eof(); ++i) {
        const std::string text = readRecordLine(in, kMessageLineLength);
        for (std::size_t j = 0; j < text.size(); ++j) {
            m.lines[i - 1][j] = text[j];
            if (text[j] != ' ') {
                m.lineCount = static_cast<std::uint8_t>(i);
                m.inputColumn = static_cast<std::uint8_t>(j + 1);
            }
        }
    }
}

} // namespace

const MessageRecord& getMessage(int n) {
    static const MessageRecord empty{};
    return n < 1 || n > kMessageCount ? empty : messages[n - 1];
}

std::string messageLineText(int n) {
    const std::string& line = getMessage(n).lines[0];
    const std::size_t end = line.find_last_not_of(std::string(" \0", 2));
    return end == std::string::npos ? std::string() : platform::cp437ToUtf8(line.substr(0, end + 1));
}

void loadMessages() {
    DosTextReader in = DosTextReader::openFile(platform::resolveFileName(kMessageFile));
    readMessages(in);
    // From here on a print is noticed in the data set's language; a set
    // without the notices keeps the ones the program started with.
    platform::machine().setPrintNotices(messageLineText(kPrintedNotice.message),
                                        messageLineText(kNotPrintedNotice.message));
}

void readMessages(DosTextReader& in) {
    messages.fill(MessageRecord{});
    while (auto number = nextRecordHeader(in, 4))
        if (*number >= 1 && *number <= kMessageCount) readMessage(in, messages[*number - 1]);
    yesLetter = messages[kYesLetterMessage.message - 1].lines[0][0];
}

} // namespace kesu
