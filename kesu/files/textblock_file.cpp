#include "kesu/files/textblock_file.h"
#include "kesu/files/records.h"

#include "platform/files.h"
#include "platform/machine.h"
#include "runtime/program_stop.h"

namespace kesu {

std::array<std::string, kProtocolHeaderLines> protocolHeaderLines;

namespace {

constexpr const char* kTextFileMissing = "KESU.TXT not found.";

std::array<TextBlock, kTextBlockNumbers.size()> blocks;

void readPage(DosTextReader& in, TextBlock& block) {
    block = TextBlock{};
    while (!in.eof() && block.count < kTextBlockLines)
        block.lines[block.count++] = readRecordLine(in, kTextLineLength);
}

// Only the lines the file supplies are replaced.
void readProtocolHeader(DosTextReader& in) {
    for (int i = 0; !in.eof() && i < kProtocolHeaderLines; ++i)
        protocolHeaderLines[i] = readRecordLine(in, kProtocolHeaderLength);
}

} // namespace

const TextBlock& getTextBlock(int block) {
    static const TextBlock empty{};
    const int slot = recordSlot(kTextBlockNumbers, block);
    return slot < 0 ? empty : blocks[slot];
}

void loadTextBlocks() {
    const std::string name = platform::resolveFileName(kTextFile);
    if (platform::fileAttributes(name) != platform::kFileFound) {
        // The one soft failure at start-up: still on the text screen, and a
        // normal end, so that a missing file reads as a message, not a crash.
        platform::TextConsole& console = platform::machine().console();
        console.clear();
        console.write(kTextFileMissing);
        console.locate(2, 1);
        throw runtime::ProgramStop(0, kTextFileMissing);
    }
    DosTextReader in = DosTextReader::openFile(name);
    readTextBlocks(in);
}

void readTextBlocks(DosTextReader& in) {
    for (TextBlock& b : blocks)
        b.count = 0;
    while (auto number = nextRecordHeader(in, 7)) {
        if (*number == kProtocolHeaderBlock) {
            readProtocolHeader(in);
        } else if (const int slot = recordSlot(kTextBlockNumbers, *number); slot >= 0) {
            readPage(in, blocks[slot]);
        }
        // 901 to 999 and numbers outside the table carry nothing: their lines
        // are passed over by the search for the next header.
    }
}

} // namespace kesu
