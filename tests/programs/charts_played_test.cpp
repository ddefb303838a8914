// kesu played headless with the shipped data files: every chart printed from
// the reports menu, and the development chart from the print menu. Each
// picture's window A must be the chart drawn here from the village that the
// game saved right after.
#include "kesu/files/data_files.h"
#include "kesu/files/saved_game_file.h"
#include "kesu/model/scenario.h"
#include "kesu/reports/charts.h"
#include "kesu/reports/tests/chart_fixture.h"
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "platform/png.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace kesu {
namespace {

namespace fs = std::filesystem;
using test::SameWindowA;

// The intro, a new game "dorf", the reports menu (G) with each chart printed
// (D) and left (Z), back to the year menu, the print menu (D) with the chart
// (G) confirmed, back, and save and leave, then the end of the program.
constexpr const char* kKeys = " Ndorf<Enter>"
                              "G"
                              "FDZ"
                              "RDZ"
                              "TDZ"
                              "LDZ"
                              "VDZ"
                              "Z"
                              "DGJ<Enter>Z"
                              "EJ<Enter>E";

class PlayedGame : public test::ChartScreen {
  protected:
    // The current directory, where the charts read their text blocks.
    testsupport::CurrentScratchFolder scratch_{"kesu-reports-play"};
    fs::path folder_ = scratch_.path();
};

TEST_F(PlayedGame, PrintedChartsAreTheChartsOfTheSavedVillage) {
    for (const char* file : kesu::kDataFiles)
        fs::copy_file(fs::path(KESU_DATA_DIR) / file, folder_ / file);
    std::ofstream(folder_ / "keys.txt") << kKeys;
    const testsupport::Launch launch{{KESU_PROGRAM, "--headless", "--keys", "keys.txt"},
                                     folder_,
                                     folder_ / "err.txt",
                                     folder_ / "out.txt"};
    ASSERT_EQ(testsupport::RunAndWait(launch), 0) << testsupport::FileBytes(folder_ / "err.txt");

    VillageState& v = chartVillage();
    loadScenario(v, folder_ / "KESU.DAT");
    ASSERT_TRUE(readSavedGameFile(folder_ / "dorf.spl", v).ok());
    ASSERT_EQ(v.yearText, "  1");

    loadTextBlocks();
    const std::function<void()> charts[] = {
        [&] { DrawLandUseChart(v, ComputeLandUse(v)); },
        [&] { DrawClimateChart(v); },
        [&] { DrawHerdChart(v); },
        [&] { DrawPopulationChart(v); },
        [&] { DrawDevelopmentChart(v); },
        [&] { DrawDevelopmentChart(v); }, // the print menu's picture
    };
    for (int i = 0; i < 6; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "print-%05d.png", i + 1);
        std::optional<platform::Framebuffer> picture = platform::readScreenPng(name);
        ASSERT_TRUE(picture.has_value()) << name;
        SelectWindow('A');
        charts[i]();
        EXPECT_TRUE(SameWindowA(*picture, graphics().frame())) << name;
    }
    EXPECT_FALSE(fs::exists(folder_ / "print-00007.png"));
}

} // namespace
} // namespace kesu
