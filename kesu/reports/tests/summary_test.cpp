// The charts' figures in words, as the machine holds them at each key wait of
// the reports menu: the same values the bars and lines are drawn from, and
// none while a help page, the land-use chart or a menu is shown.
#include "kesu/reports/reports.h"
#include "kesu/reports/tests/chart_fixture.h"
#include "kesu/reports/tests/resources.h"
#include "kesu/screen/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesu {
namespace {

using LineList = std::vector<std::string>;

class SummaryAtWaits : public platform::HeadlessFrontend {
  public:
    using HeadlessFrontend::HeadlessFrontend;
    void waitForKey(platform::Machine& machine) override {
        seen.push_back(machine.screenSummary());
        HeadlessFrontend::waitForKey(machine);
    }
    std::vector<LineList> seen;
};

// The values of the slots `first` to 15 of a history of slot k's value f(k).
template <class F> std::string SlotValues(int first, F f) {
    std::string text;
    for (int k = first; k <= 15; ++k)
        text += (k == first ? " " : ", ") + f(k);
    return text;
}

TEST(ChartSummary, EachChartStatesWhatItDrawsAndOnlyWhileItIsShown) {
    // Land use, climate with its help, herd, population, development, then the end.
    SummaryAtWaits frontend(platform::parseKeyScript("1Z2H Z3Z4Z5Z7"), "", {});
    platform::Machine machine(frontend);
    platform::CurrentMachine current(machine);
    VillageState& v = test::TestVillage();
    v = VillageState{};
    InitScreen();
    DrawFrame();
    test::LoadReportResources();
    // Year 4: the herd, population and development charts show slots 12 to 15.
    v.year = 4;
    v.yearText = "  4";
    for (int k = 1; k <= 15; ++k) {
        v.herdHistory[k] = static_cast<std::int16_t>(300 * k);
        v.populationHistory[k] = static_cast<std::int16_t>(60 * k);
        v.rainfallHistory[k] = Real(3 * k) + Real(1) / Real(5);
        v.temperatureHistory[k] = Real(27 + k % 6);
    }
    RunReportsMenu();

    const auto tenths = [](int k) { return std::to_string(3 * k) + ".2"; };
    const auto whole = [](int per) { return [per](int k) { return std::to_string(per * k); }; };
    const LineList climate{"BILD 322 4", "Regen (cm):" + SlotValues(1, tenths),
                           "Temperatur (Grad):" + SlotValues(1, [](int k) {
                               return std::to_string(27 + k % 6) + ".0";
                           })};
    const LineList none;
    const std::vector<LineList> expected{
        none, // the reports menu
        none, // land use: its figures are the screen's text already
        none,
        climate,
        none, // its help page
        climate,
        none,
        {"BILD 323 4", "Tiere der Herde:" + SlotValues(12, whole(300))},
        none,
        {"BILD 324 4", "Leute:" + SlotValues(12, whole(60))},
        none,
        {"BILD 325 4", "Regen (cm):" + SlotValues(12, tenths), "Leute:" + SlotValues(12, whole(60)),
         "Tiere der Herde:" + SlotValues(12, whole(300))},
        none,
    };
    EXPECT_EQ(frontend.seen, expected);
    EXPECT_TRUE(machine.screenSummary().empty());
}

} // namespace
} // namespace kesu
