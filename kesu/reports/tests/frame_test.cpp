// The reports menu and the chart frame, played with key scripts; the
// print-screen pictures show what was on the screen at each print.
#include "kesu/reports/charts.h"
#include "kesu/reports/reports.h"
#include "kesu/reports/tests/chart_fixture.h"
#include "kesu/reports/tests/resources.h"
#include "platform/png.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kesu {
namespace {

using test::SameWindowA;

platform::MachineOptions PicturesIn(const std::string& directory) {
    platform::MachineOptions options;
    options.printScreenDirectory = directory;
    return options;
}

// Each grid gives the left and top pixel, then columns and rows of 8-pixel cells: window M's 7
// columns end at 2 + 7 * 8 = 58, before window A's text starts at 62. Rows count from 0, and item
// i of a menu stands on row 2i.
const platform::TextGrid kGridM{2, 2, 7, 21}, kGridA{62, 2, 32, 21};

std::string GridRow(const platform::Framebuffer& frame, const platform::TextGrid& grid, int row) {
    return platform::recogniseRowText(frame, grid, row);
}

// Made before the machine that prints into it, removed after it.
struct PictureFolder {
    testsupport::ScratchFolder pictures_{"kesu-reports"};
    std::string directory_ = pictures_.path().string();
};

// A chart screen with a filled village, driven by the key script of the derived fixture.
// PictureFolder has to stay the first base: bases are initialised from left to right, and the
// constructor already hands directory_ to ChartScreen.
class Played : private PictureFolder, public test::ChartScreen {
  protected:
    explicit Played(std::string_view keys) : ChartScreen(keys, PicturesIn(directory_)) {
        test::LoadReportResources();
        chartVillage().year = 4;
        chartVillage().yearText = "  4";
        // Herd, population and rainfall rise with the slot, so a bar or dot drawn from a wrong
        // slot shows up. Slot 15 holds 4500 animals, 900 people, 45 cm of rain and 27 + 15 % 6 =
        // 30 degrees.
        for (int k = 1; k <= 15; ++k) {
            chartVillage().herdHistory[k] = static_cast<std::int16_t>(300 * k);
            chartVillage().populationHistory[k] = static_cast<std::int16_t>(60 * k);
            chartVillage().rainfallHistory[k] = Real(3 * k);
            chartVillage().temperatureHistory[k] = Real(27 + k % 6);
        }
        chartVillage().ageClass[1] = 10;
        chartVillage().ageClass[3] = 30;
        chartVillage().populationTotal = 40;
        chartVillage().values.landArea = Real(100);
        chartVillage().values.vegetationArea = Real(60);
        chartVillage().values.fieldArea = Real(20);
    }
    platform::Framebuffer PrintedPicture(std::size_t i) {
        const auto& names = machine().printedPictures();
        EXPECT_LT(i, names.size());
        // EXPECT_LT reports a missing picture but does not stop, and ASSERT_LT cannot be used in a
        // function that returns a value, so the index is tested again before names[i] is read.
        if (i >= names.size()) return {};
        std::optional<platform::Framebuffer> frame = platform::readScreenPng(names[i]);
        EXPECT_TRUE(frame.has_value()) << names[i];
        return frame.value_or(platform::Framebuffer{});
    }
    // The chart as drawn straight from the village, without the frame.
    template <class Draw> platform::Framebuffer DrawnAlone(Draw draw) {
        // The drawing goes onto the machine's own screen, and the frame comes back as a copy.
        // Printed pictures are read from their files, so drawing here does not change them.
        SelectWindow('A');
        draw();
        return graphics().frame();
    }
};

class PrintAndHelp : public Played {
  protected:
    // D prints, H opens the help page, the space leaves it, D prints the redrawn chart and Z
    // returns: two pictures, one before and one after the help.
    PrintAndHelp() : Played("DH DZ") {}
};

TEST_F(PrintAndHelp, PrintingSendsTheChartAndHelpRedrawsItCompletely) {
    ShowHerdChart();
    ASSERT_EQ(machine().printedPictures().size(), 2u);
    const platform::Framebuffer first = PrintedPicture(0), second = PrintedPicture(1);
    EXPECT_TRUE(SameWindowA(first, second)) << "the chart after help differs";
    EXPECT_TRUE(SameWindowA(first, DrawnAlone([&] { DrawHerdChart(chartVillage()); })));
    EXPECT_EQ(GridRow(first, kGridM, 2), "Drucken");
    EXPECT_EQ(GridRow(first, kGridM, 6), "Zurueck");
    EXPECT_EQ(GridRow(first, kGridA, 0).substr(0, 8), "BILD 323");
    // The latest bar, slot 15's 4500 animals: 72 pixels, from (78, 64) to (90, 136).
    EXPECT_EQ(first.at(kWindowA.left + 84, kWindowA.top + 64), 2);
    // The pixel just above the bar is background, which together with the check before it fixes
    // the bar's top at exactly 64.
    EXPECT_EQ(first.at(kWindowA.left + 84, kWindowA.top + 63), 0);
}

class LandUsePrinted : public Played {
  protected:
    // Help comes before the print here, so the single picture shows the chart as redrawn after the
    // help page.
    LandUsePrinted() : Played("H DZ") {}
};

TEST_F(LandUsePrinted, TheLandUseFiguresOfTheOpeningAreDrawnAgain) {
    ShowLandUseCharts();
    ASSERT_EQ(machine().printedPictures().size(), 1u);
    EXPECT_TRUE(SameWindowA(PrintedPicture(0), DrawnAlone([&] {
                                DrawLandUseChart(chartVillage(), ComputeLandUse(chartVillage()));
                            })));
}

class EveryChart : public Played {
  protected:
    // Digits choose in the reports menu, Z leaves a chart and 7 ends the menu. The five charts are
    // printed while open, and the sixth print comes after the space that closes the help page of
    // item 6.
    EveryChart() : Played("1<PrtSc>Z2<PrtSc>Z3<PrtSc>Z4<PrtSc>Z5<PrtSc>Z6 <PrtSc>7") {}
};

TEST_F(EveryChart, TheReportsMenuOpensEachChartAndComesBack) {
    RunReportsMenu();
    ASSERT_EQ(machine().printedPictures().size(), 6u);
    for (int chart = 0; chart < 5; ++chart) {
        SCOPED_TRACE(::testing::Message() << "chart " << chart + 1);
        const platform::Framebuffer picture = PrintedPicture(static_cast<std::size_t>(chart));
        EXPECT_EQ(GridRow(picture, kGridA, 0).substr(0, 8), "BILD 32" + std::to_string(chart + 1));
        EXPECT_EQ(GridRow(picture, kGridM, 2), "Drucken");
        // The year label: cells 26 to 28, in the development chart 27 to 29.
        EXPECT_EQ(GridRow(picture, kGridA, 0).substr(chart == 4 ? 27 : 26, 3), "  4") << chart;
    }
    // Item 6: the help page, the space bar, and the reports menu is still in window M.
    const platform::Framebuffer afterHelp = PrintedPicture(5);
    EXPECT_EQ(GridRow(afterHelp, kGridM, 2), "1Land  ");
    EXPECT_EQ(GridRow(afterHelp, kGridA, 0).substr(0, 8), "BERICHTE");
    // On return the reports menu and its page are on the screen.
    EXPECT_EQ(GridRow(graphics().frame(), kGridM, 14), "7Ende  ");
    EXPECT_EQ(GridRow(graphics().frame(), kGridA, 0).substr(0, 8), "BERICHTE");
}

class DevelopmentPrinted : public Played {
  protected:
    // No keys are scripted: the test calls the drawing and printing functions itself and goes
    // through no menu.
    DevelopmentPrinted() : Played("") {}
};

TEST_F(DevelopmentPrinted, TheDevelopmentChartOfThePrintMenuIsThePicture) {
    // Replaces the year 4 that the constructor of Played set.
    chartVillage().year = 1;
    chartVillage().yearText = "  1";
    SelectWindow('A');
    ClearWindow();
    DrawDevelopmentChart();
    PrintScreen();
    ASSERT_EQ(machine().printedPictures().size(), 1u);
    const platform::Framebuffer picture = PrintedPicture(0);
    EXPECT_TRUE(SameWindowA(picture, graphics().frame()));
    // Year 1: the rainfall dot of slot 15 (45 cm: y = 110 - 53) in colour 1.
    EXPECT_EQ(picture.at(kWindowA.left + 11, kWindowA.top + 57), 1);
    EXPECT_EQ(GridRow(picture, kGridA, 0).substr(27, 3), "  1");
}

} // namespace
} // namespace kesu
