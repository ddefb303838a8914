#include "kesu/model/scenario.h"
#include "runtime/runerror.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace kesu {
namespace {

namespace fs = std::filesystem;

// A scenario with value k = k, age classes 10, 20, 30, 40, price k = k / 2 and
// indicators 1 .. 7, one number per line and a comment line after each block.
std::string scenarioText(const std::string& separator = "-- next block") {
    std::ostringstream out;
    for (int k = 1; k <= 53; ++k)
        out << (k == 16 ? 999 : k) << "\r\n";
    out << separator << "\r\n";
    for (int k = 1; k <= 4; ++k)
        out << 10 * k << "\r\n";
    out << separator << "\r\n";
    for (int k = 1; k <= 18; ++k)
        out << k / 2.0 << "\r\n";
    out << separator << "\r\n";
    for (int k = 1; k <= 7; ++k)
        out << k << "\r\n";
    out << separator << "\r\n";
    for (int k = 1; k <= 7; ++k)
        out << "Name" << k << "      trailing\r\n";
    return out.str();
}

class ScenarioTest : public ::testing::Test {
  protected:
    fs::path write(const std::string& text) {
        const fs::path file = dir_ / "KESU.DAT";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    int errorOf(const std::string& text) {
        VillageState s;
        try {
            loadScenario(s, write(text));
        } catch (const RunError& e) {
            return e.code();
        }
        return 0;
    }
    testsupport::ScratchFolder scratch_{"kesu-scenario"};
    fs::path dir_ = scratch_.path();
};

TEST_F(ScenarioTest, LoadsEveryBlock) {
    VillageState s;
    s.births = 7; // not reset by the loader
    s.costs[Cost::Diesel] = 5;
    s.year = 9;
    loadScenario(s, write(scenarioText()));
    EXPECT_EQ(s.values[1].toDouble(), 1.0);
    EXPECT_EQ(s.values[53].toDouble(), 53.0);
    EXPECT_EQ(s.values.fertilizer.toDouble(), 53.0);
    // Whatever index 16 held, the population is the sum of the age classes.
    EXPECT_EQ(s.values.population.toDouble(), 100.0);
    EXPECT_EQ(s.values.tractorHerdShare.toDouble(), 2.0);
    EXPECT_EQ(s.ageClass[4], 40);
    EXPECT_EQ(s.prices[Price::GrainSold].toDouble(), 9.0);
    EXPECT_EQ(s.prices[Price::AnimalBought].toDouble(), 0.5);
    EXPECT_EQ(s.indicatorIndex[7], 7);
    EXPECT_EQ(s.indicatorName[1], "Name1     ");
    EXPECT_EQ(s.ageClassYears[3], 32);
    EXPECT_EQ(s.costs[Cost::Diesel].toDouble(), 0.0);
    EXPECT_EQ(s.year, 0);
    EXPECT_EQ(s.births, 7);
}

TEST_F(ScenarioTest, BlankLinesSeparateBlocks) {
    VillageState s;
    loadScenario(s, write(scenarioText("")));
    EXPECT_EQ(s.ageClass[1], 10);
    EXPECT_EQ(s.prices[Price::AnimalSold].toDouble(), 1.0);
    EXPECT_EQ(s.indicatorName[7], "Name7     ");
}

TEST_F(ScenarioTest, CommentsOnlyAfterABlocksLastNumber) {
    std::string text = scenarioText();
    // After the last value of block 1, a comment on the same line is skipped;
    // then the separator line is still a line of its own and is read as the
    // start of block 2: so the comment replaces the separator.
    const std::string last = "\r\n53\r\n-- next block\r\n";
    std::string commented = text;
    commented.replace(commented.find(last), last.size(), "\r\n53 the last value\r\n");
    VillageState s;
    loadScenario(s, write(commented));
    EXPECT_EQ(s.values[53].toDouble(), 53.0);
    EXPECT_EQ(s.ageClass[1], 10);

    std::string bad = text;
    bad.replace(bad.find("\r\n7\r\n"), 5, "\r\n7 seven\r\n");
    EXPECT_EQ(errorOf(bad), kErrorInvalidNumber);
}

TEST_F(ScenarioTest, Failures) {
    VillageState s;
    try {
        loadScenario(s, dir_ / "missing.dat");
        ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code(), kErrorFileNotFound);
    }
    std::string word = scenarioText();
    word.replace(0, 1, "x");
    EXPECT_EQ(errorOf(word), kErrorInvalidNumber);
    std::string fraction = scenarioText();
    fraction.replace(fraction.find("\r\n10\r\n", fraction.find("next block")), 6, "\r\n1.5\r\n");
    EXPECT_EQ(errorOf(fraction), kErrorInvalidNumber);
    std::string huge = scenarioText();
    huge.replace(0, 1, "1E39");
    EXPECT_EQ(errorOf(huge), kErrorOverflow);
}

TEST_F(ScenarioTest, ShortNameTakesTheNextLine) {
    std::string text = scenarioText();
    text.replace(text.find("Name3      trailing"), 19, "Short3");
    VillageState s;
    loadScenario(s, write(text));
    EXPECT_EQ(s.indicatorName[3], std::string("Short3\r\nNa"));
    // The rest of that following line is skipped: Name4 is lost.
    EXPECT_EQ(s.indicatorName[4], "Name5     ");
}

TEST_F(ScenarioTest, EarlyEndReadsZeros) {
    const std::string text = scenarioText();
    const std::string cut = text.substr(0, text.find("-- next block")); // block 1 only
    VillageState s;
    s.prices[Price::Tractor] = 9;
    loadScenario(s, write(cut + "5\r\n"));
    EXPECT_EQ(s.values[53].toDouble(), 53.0);
    EXPECT_EQ(s.ageClass[1], 0);
    EXPECT_EQ(s.values.population.toDouble(), 0.0);
    EXPECT_EQ(s.prices[Price::Tractor].toDouble(), 0.0);
    EXPECT_EQ(s.indicatorName[1], std::string(10, '\x1a'));
}

} // namespace
} // namespace kesu
