#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"

#include "platform/files.h"
#include "platform/machine.h"
#include "runtime/program_stop.h"

namespace kesu {

namespace {
constexpr const char* kTextFileMissing = "KESU.TXT not found.";
} // namespace

void LoadTextBlocks() {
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
    ReadTextBlocks(in);
}

void ShowTextBlock(int block) {
    SelectWindow('A');
    ClearWindow();
    platform::Graphics& g = platform::machine().graphics();
    g.setColor(kTextColour);
    const TextBlock& b = GetTextBlock(block);
    for (int i = 0; i < b.count; ++i)
        g.outTextXY(0, 8 * i, b.lines[i]);
}

} // namespace kesu
