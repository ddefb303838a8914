// kesu played headless from a key script with each shipped data set, the
// screen printed from the main menu: the notice beside the screen speaks the
// data set's language, and a set without the notices keeps the program's own.
#include "kesu/files/data_files.h"
#include "kesu/game/startup.h"
#include "platform/headless.h"
#include "platform/keyscript.h"
#include "platform/machine.h"
#include "runtime/program_stop.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kesu {
namespace {

namespace fs = std::filesystem;

struct NoticedFrontend : platform::HeadlessFrontend {
    using HeadlessFrontend::HeadlessFrontend;
    void notice(const std::string& text) override { notices.push_back(text); }
    std::vector<std::string> notices;
};

// The notices of a game in a copy of `dataSet`: the intro, then the Print key
// in the main menu; the key script then runs out.
std::vector<std::string> NoticesOfAPrint(const fs::path& dataSet, bool withoutNotices,
                                         bool pictureFolderMissing) {
    const testsupport::CurrentScratchFolder folder("kesu-print-notice");
    for (const char* file : kDataFiles)
        fs::copy_file(dataSet / file, folder / file);
    if (withoutNotices) {
        // A data set from before the notices: its messages end at 51.
        std::string messages = testsupport::FileBytes(folder / kMessageFile);
        messages.erase(messages.find("\r\n_052\r\n") + 2);
        testsupport::WriteBytes(folder / kMessageFile, messages);
    }
    NoticedFrontend frontend(platform::parseKeyScript(" <PrtSc>"));
    platform::MachineOptions options;
    if (pictureFolderMissing) options.printScreenDirectory = "no-such-folder";
    platform::Machine machine(frontend, options);
    const platform::CurrentMachine current(machine);
    try {
        RunKesu();
        ADD_FAILURE() << "the game ended before the key script ran out";
    } catch (const runtime::ProgramStop& stop) {
        EXPECT_EQ(stop.status(), 97) << stop.what();
    }
    return frontend.notices;
}

TEST(PrintNoticeTest, SpeaksTheLanguageOfTheDataSet) {
    struct Case {
        const char* dataSet;
        bool withoutNotices;
        bool pictureFolderMissing;
        const char* notice;
    };
    const Case cases[] = {
        {KESU_DATA_DIR_DE, false, false, "Gedruckt in print-00001.png"},
        {KESU_DATA_DIR_DE, false, true, "Nicht gedruckt: print-00001.png"},
        {KESU_DATA_DIR_EN, false, false, "Printed to print-00001.png"},
        {KESU_DATA_DIR_EN, false, true, "Not printed: print-00001.png"},
        {KESU_DATA_DIR_DE, true, false, "Printed to print-00001.png"},
        {KESU_DATA_DIR_DE, true, true, "Not printed: print-00001.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoticesOfAPrint(c.dataSet, c.withoutNotices, c.pictureFolderMissing),
                  std::vector<std::string>{c.notice})
            << c.dataSet << (c.withoutNotices ? " without the notices" : "")
            << (c.pictureFolderMissing ? ", the picture's folder missing" : "");
}

} // namespace
} // namespace kesu
