// Steps of the shell's flows run in this process, looked at right after they return.
#include "shell_bench.h"

#include "kesu/game/game_name.h"
#include "kesu/game/main_menu.h"
#include "kesu/game/saved_game.h"
#include "kesu/game/year_menu.h"
#include "kesu/model/village_state.h"
#include "platform/stop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kesu::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kDataFiles{"KESU.DAT", "KESU.MNU", "KESU.SPR", "KESU.TXT"};

// The fixture message texts, padded to window E's 39 cells.
std::string Row(const std::string& text, std::size_t width = 39) {
    return text + std::string(width - text.size(), ' ');
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SoundLog(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs `flow` until it returns or waits for a key beyond the script.
template <class Flow> bool RunsOutOfKeys(Flow flow) {
    try {
        flow();
    } catch (const platform::ProgramStop& stop) {
        EXPECT_EQ(stop.status(), 97) << stop.what();
        return true;
    }
    return false;
}

struct RefusedName {
    const char* typed;
    bool showsMessage39; // false: empty after the cut, nothing starts
};

const RefusedName kRefusedNames[] = {
    {"/tmp/x", true}, {"a/b", true}, {"a*b", true}, {"a b", true}, {"../x", false}, {".spl", false},
};

TEST(RefusedName, NewGameTouchesNoFile) {
    for (const RefusedName& name : kRefusedNames) {
        fs::remove("/tmp/x.spl");
        fs::remove("/tmp/x.pkl");
        ShellBench bench(std::string(name.typed) + "<Enter>");
        StartNewGame();
        EXPECT_EQ(bench.files(), kDataFiles) << name.typed;
        EXPECT_FALSE(fs::exists("/tmp/x.pkl"));
        EXPECT_FALSE(fs::exists("/tmp/x.spl"));
        if (name.showsMessage39) {
            EXPECT_EQ(bench.windowE(0), Row("UNGUELTIGER NAME")) << name.typed;
            EXPECT_EQ(bench.elapsedMs(), 3000) << name.typed;
        } else {
            EXPECT_EQ(bench.windowE(0), Row(std::string("NAME DES NEUEN SPIELS:") + name.typed));
            EXPECT_EQ(bench.elapsedMs(), 0) << name.typed;
        }
    }
}

TEST(RefusedName, ResumingTouchesNoFileAndCreatesNoProtocol) {
    for (const RefusedName& name : kRefusedNames) {
        ShellBench bench(std::string(name.typed) + "<Enter>");
        redrawText = false;
        LoadSavedGame();
        EXPECT_TRUE(redrawText);
        EXPECT_EQ(bench.files(), kDataFiles) << name.typed;
        EXPECT_FALSE(fs::exists("/tmp/x.pkl"));
        std::string shown = name.showsMessage39 ? "UNGUELTIGER NAME"
                                                : std::string("NAME DES SPIELSTANDS:") + name.typed;
        EXPECT_EQ(bench.windowE(0), Row(shown)) << name.typed;
        EXPECT_EQ(bench.elapsedMs(), name.showsMessage39 ? 3000 : 0) << name.typed;
    }
}

TEST(Resume, MissingSavedGameShowsMessage9AndLeavesAProtocolWithItsHeader) {
    ShellBench bench("Dorf<Enter>");
    LoadSavedGame();
    EXPECT_EQ(bench.windowE(0), Row("SPIEL NICHT GEFUNDEN"));
    EXPECT_EQ(bench.elapsedMs(), 3000);
    EXPECT_EQ(ReadFile("Dorf.pkl"), DosLines(FixtureProtocolHeader()));
}

TEST(Resume, ASavedGameThatMayNotBeOpenedShowsMessage7) {
    ShellBench bench("DORF<Enter>");
    fs::create_directory("dorf.spl");
    LoadSavedGame();
    EXPECT_EQ(bench.windowE(0), Row("ZUGRIFF VERWEIGERT"));
    EXPECT_EQ(bench.elapsedMs(), 3000);
}

} // namespace
} // namespace kesu::test
