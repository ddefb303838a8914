/*
 * Checks the saved game from both sides: the exact text that a state is written as, and the state
 * that a text is read back into. richState supplies the values, savedGameText turns them into
 * lines, and the tests compare these lines or pass them, whole or altered, to readSavedGameText.
 * Expected texts and line positions therefore depend on richState, and a change there has to be
 * carried into the tests below. The last tests go through real files in a scratch folder and check
 * the names made for games and their locks.
 */
#include "kesu/files/saved_game_file.h"
#include "runtime/dostext.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace kesu {

using namespace kesu::literals;
namespace {

namespace fs = std::filesystem;

// Returns the lines without their ends. The check is an EXPECT because an ASSERT cannot be used in
// a function that returns a value; after a failure the lines are still returned.
std::vector<std::string> linesOf(const std::string& text) {
    EXPECT_TRUE(text.empty() || text.ends_with("\r\n")) << "the text ends with a line end";
    return testsupport::DosLines(text);
}

// Every stored value a different decimal of the file's precision.
VillageState richState() {
    VillageState s;
    // Value k becomes k + k/1000, for instance 7.007 for the seventh, so that two swapped fields
    // or a lost decimal show up in a comparison.
    for (int k = 1; k <= ValueBlock::kCount; ++k)
        s.values[k] = Real(k + k / 1000.0_x);
    // Replaces value 12, which the loop had set to 12.012, with a negative number that uses 12 of
    // the 15 columns.
    s.values.capital = Real(-1234567.891_x);
    for (int j = 1; j <= 18; ++j)
        s.prices[j] = Real(j * 10 + 0.25_x);
    s.year = 12;
    for (int i = 1; i <= 15; ++i) {
        // Eighths are exact in binary and fit in three decimals: the first is 40.125. The negative
        // populations below test the sign in integer fields.
        s.rainfallHistory[i] = Real(40 + i / 8.0_x);
        s.herdHistory[i] = static_cast<std::int16_t>(500 + i);
        s.populationHistory[i] = static_cast<std::int16_t>(-i);
        s.temperatureHistory[i] = Real(27 + i % 6);
    }
    for (int k = 1; k <= 4; ++k) {
        s.ageClass[k] = static_cast<std::int16_t>(100 * k);
        s.equipmentRunning[k] = Real(k / 4.0_x);
        s.salesRevenue[k] = Real(1000 * k);
        s.labourFigures[k] = Real(48000.5_x * k);
        s.labourNeeds[k] = Real(-k);
    }
    s.births = 31;
    s.deaths = 9;
    s.starved = 2;
    s.populationTotal = 1020;
    for (int k = 1; k <= 8; ++k)
        s.costs[k] = Real(k * 111.111_x);
    s.harvestBefore = Real(31500.125_x);
    s.yieldPerAreaBefore = Real(29.5_x);
    s.capitalBefore = Real(-1000);
    s.wellCountBefore = 4;
    s.vegetationChangeBefore = Real(-2.5_x);
    s.harvestAfter = Real(32000.75_x);
    s.yieldPerArea = Real(30.125_x);
    s.vegetationChange = Real(1.5_x);
    s.tractorOrder = 1;
    s.grainStoreUnitOrder = 2;
    s.meatStoreUnitOrder = 3;
    s.motorPumpOrder = 4;
    s.grainStoreConversionOrder = -5;
    s.meatStoreConversionOrder = 6;
    s.dieselOrderThousands = Real(2.5_x);
    Real* yearRecord[] = {
        &s.grainPurchaseBefore,  &s.grainSalesBefore,      &s.grainPurchaseAfter,
        &s.grainSalesAfter,      &s.fieldAreaBefore,       &s.vegetationAreaBefore,
        &s.animalPurchaseBefore, &s.animalSalesBefore,     &s.predatorControlBefore,
        &s.slaughterRateBefore,  &s.animalPurchase,        &s.wellChange,
        &s.familyPlanningBefore, &s.healthCareBefore,      &s.tractorsBefore,
        &s.meatStoreUnitsBefore, &s.grainStoreUnitsBefore, &s.motorPumpsBefore};
    int n = 0;
    // Gives the 18 fields the values 1.5, 3, 4.5 and so on up to 18 * 1.5 = 27. Layout looks for
    // the first at lines[65] and the last at lines[82], so the order of the pointers matters.
    for (Real* r : yearRecord)
        *r = Real(++n * 1.5_x);
    s.meatSalesBefore = Real(12.5_x);
    // Small enough to show a negative exponent in the text, 1.0000000000E-03.
    s.fertilizerBefore = Real(0.001_x);
    for (int i = 1; i <= 10; ++i)
        s.fertilizerHistory[i] = Real(i * 10);
    s.birthsBefore = 28;
    s.deathsBefore = -7;
    return s;
}

TEST(SavedGameTest, Layout) {
    const std::vector<std::string> lines = linesOf(savedGameText(richState()));
    ASSERT_EQ(lines.size(), 98u);
    EXPECT_EQ(lines[0], "          1.001          2.002          3.003          4.004"
                        "          5.005");
    // Value 12 is the second on its line: 11 values come before it, two full lines of five and one
    // field of 15 characters.
    EXPECT_EQ(lines[2].substr(15, 15), "   -1234567.891"); // value 12
    EXPECT_EQ(lines[10], "         51.051         52.052         53.053");
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], "     10.25     20.25     30.25     40.25     50.25");
    EXPECT_EQ(lines[15], "    160.25    170.25    180.25");
    EXPECT_EQ(lines[17], "             12");
    EXPECT_EQ(lines[19].substr(0, 15), "         40.125");
    EXPECT_EQ(lines[23].substr(0, 15), "            501");
    EXPECT_EQ(lines[27].substr(0, 15), "             -1");
    EXPECT_EQ(lines[30], "");
    EXPECT_EQ(lines[31], "");
    EXPECT_EQ(lines[32].substr(45, 15), "            400");
    // The four age classes leave one field free on their line, and births takes it; deaths,
    // starved and the total go on the next.
    EXPECT_EQ(lines[32].substr(60), "             31");
    EXPECT_EQ(lines[33], "              9              2           1020");
    EXPECT_EQ(lines[35], "          0.250          0.500          0.750          1.000");
    EXPECT_EQ(lines[39].substr(0, 15), "        111.111");
    EXPECT_EQ(lines[40], "        666.666        777.777        888.888");
    EXPECT_EQ(lines[44], "         -1.000         -2.000         -3.000         -4.000");
    EXPECT_EQ(lines[46], "      31500.125");
    EXPECT_EQ(lines[53], "          1.500");
    EXPECT_EQ(lines[54].substr(0, 15), "         28.000");
    EXPECT_EQ(lines[58], "              1");
    EXPECT_EQ(lines[62], "             -5");
    // The diesel order is written with 9 digits in exponent form, while the values from lines[84]
    // on have 11.
    EXPECT_EQ(lines[64], " 2.50000000E+00");
    EXPECT_EQ(lines[65], "          1.500");
    EXPECT_EQ(lines[82], "         27.000");
    EXPECT_EQ(lines[83], "FALSE");
    EXPECT_EQ(lines[84], " 1.2500000000E+01");
    EXPECT_EQ(lines[85], " 1.0000000000E-03");
    EXPECT_EQ(lines[95], " 1.0000000000E+02");
    // The last two numbers are written without a field width, so no blanks precede them.
    EXPECT_EQ(lines[96], "28");
    EXPECT_EQ(lines[97], "-7");
}

TEST(SavedGameTest, WideValuesKeepABlankBeforeThem) {
    VillageState s = richState();
    s.values.rainfall = Real(-1234567890.125_x);         // 15 characters, 11 digits kept
    s.values.vegetationArea = Real(98765432109.5_x);     // 11 digits kept: 15 characters
    s.prices[Price::AnimalBought] = Real(-123456.789_x); // 10 characters as real 10.2
    const std::vector<std::string> lines = linesOf(savedGameText(s));
    // The first two values take 16 characters each, a blank and 15 of text, and the third its
    // usual 15: 47 in all. Without the blank the first two would run together into one unreadable
    // number.
    EXPECT_EQ(lines[0].substr(0, 47), " -1234567890.100 98765432110.000          3.003");
    EXPECT_EQ(lines[12].substr(0, 21), " -123456.79     20.25");
    VillageState back;
    ASSERT_TRUE(readSavedGameText(savedGameText(s), back).ok());
    EXPECT_EQ(back.values.rainfall.toDouble(), Real(-1234567890.1_x).toDouble());
    EXPECT_EQ(back.values.vegetationArea.toDouble(), 98765432110.0);
    // The third value now starts two columns late and still reads as 3.003, so reading goes by
    // blanks and not by columns.
    EXPECT_EQ(back.values.vegetationAreaMax.toDouble(), Real(3.003_x).toDouble());
    EXPECT_EQ(back.prices[Price::AnimalBought].toDouble(), Real(-123456.79_x).toDouble());
    EXPECT_EQ(back.prices[Price::AnimalSold].toDouble(), 20.25);
}

// Compares whole states, so a field that is lost, swapped or wrongly overwritten fails the test.
// The fields absent from the file are set beforehand to show that reading leaves them alone.
TEST(SavedGameTest, ReadBackReproducesTheState) {
    const VillageState s = richState();
    VillageState back;
    back.gameOver = true;       // not taken from the file
    back.ageClassYears[3] = 32; // not in the file: kept
    back.indicatorName[1] = "Herde     ";
    const SavedGameRead read = readSavedGameText(savedGameText(s), back);
    ASSERT_TRUE(read.ok()) << read.result.message;
    EXPECT_FALSE(read.endedGame);
    VillageState expected = s;
    expected.gameOver = true;
    expected.ageClassYears[3] = 32;
    expected.indicatorName[1] = "Herde     ";
    // Not stored in the file: the reader makes it from the year, 12 right-aligned in three
    // characters.
    expected.yearText = " 12";
    EXPECT_EQ(back, expected);
}

TEST(SavedGameTest, EndOfGameLine) {
    struct Case {
        const char* line;
        bool ended;
    };
    // The word is searched for anywhere in the line and in capitals only. Other text counts as a
    // game still running, not as damage.
    for (const Case& c : {Case{"TRUE", true}, Case{"FALSE", false}, Case{"was TRUE once", true},
                          Case{"true", false}}) {
        std::string text = savedGameText(richState());
        text.replace(text.find("FALSE"), 5, c.line);
        VillageState back;
        const SavedGameRead read = readSavedGameText(text, back);
        ASSERT_TRUE(read.ok()) << c.line;
        EXPECT_EQ(read.endedGame, c.ended) << c.line;
    }
    VillageState over = richState();
    over.gameOver = true;
    EXPECT_NE(savedGameText(over).find("\r\nTRUE\r\n"), std::string::npos);
}

TEST(SavedGameTest, ExtraEmptyLinesBetweenGroups) {
    std::string text = savedGameText(richState());
    // The year stands alone on its line, so the insertion gives two more empty lines before it.
    // The last value, deathsBefore, shows that nothing after the gap has shifted.
    text.insert(text.find("             12\r\n"), "\r\n\r\n");
    VillageState back;
    ASSERT_TRUE(readSavedGameText(text, back).ok());
    EXPECT_EQ(back.year, 12);
    EXPECT_EQ(back.deathsBefore, -7);
}

// The first n lines of a text.
std::string firstLines(const std::string& text, int n) {
    // n must not exceed the number of line ends in the text: past the last one find returns npos,
    // and adding 2 wraps round to 1.
    std::size_t end = 0;
    for (int i = 0; i < n; ++i)
        end = text.find("\r\n", end) + 2;
    return text.substr(0, end);
}

// Lines count from 1 here, and for a text that ends early the expected line is the first missing
// one: 49 lines kept give 50.
TEST(SavedGameTest, DamagedFilesAreRefused) {
    const std::string text = savedGameText(richState());
    struct Case {
        std::string text;
        int line;
    };
    std::string word = text;
    word.replace(word.find("3.003"), 5, "three");
    std::string bigInteger = text;
    // The replacement is also 15 characters wide, so the layout still fits and only the size of
    // the number is at fault.
    bigInteger.replace(bigInteger.find("           1020"), 15, "         100000");
    const Case cases[] = {
        {word, 1},
        {bigInteger, 34},
        {firstLines(text, 49), 50},
        {firstLines(text, 83), 84},
        {firstLines(text, 97), 98},
        {text.substr(0, text.size() - 4), 98},
        {"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        VillageState back = richState();
        back.values.capital = 42;
        const SavedGameRead read = readSavedGameText(c.text, back);
        EXPECT_EQ(read.result.error, kDamagedSavedGame);
        EXPECT_EQ(read.line, c.line);
        EXPECT_EQ(back.values.capital.toDouble(), 42.0) << "left as it was";
    }
}

TEST(SavedGameTest, FileRoundTrip) {
    const testsupport::ScratchFolder scratch("kesu_saved_game_files");
    const fs::path& dir = scratch.path();
    const fs::path file = dir / savedGameFileName("abc");
    EXPECT_EQ(file.filename(), "abc.spl");
    VillageState back;
    // Nothing has been written yet, so the read reports error 2, file not found.
    EXPECT_EQ(readSavedGameFile(file, back).result.error, 2);
    ASSERT_TRUE(writeSavedGame(file, richState()).ok());
    VillageState over = richState();
    over.gameOver = true;
    ASSERT_TRUE(writeSavedGame(file, over).ok()); // replaces the first
    const SavedGameRead read = readSavedGameFile(file, back);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.endedGame);
    EXPECT_EQ(back.values.capital.toDouble(), Real(-1234567.891_x).toDouble());
    // One entry in the folder means that the second write replaced the game and that no temporary
    // file stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Every spelling of a game's name takes the one lock of the game, and only
// letters change.
TEST(SavedGameTest, EverySpellingOfANameTakesOneLock) {
    for (const char* name : {"dorf", "DORF", "DoRf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(gameLockFileName(name), "dorf.lck");
    }
    // The characters @ [ ` { are the neighbours of A, Z, a and z. Lowering by merely adding 32 in
    // too wide a range would turn @ into ` and [ into {, and two different games would share a
    // lock.
    EXPECT_EQ(gameLockFileName("AZ@[`{09"), "az@[`{09.lck");
}

} // namespace
} // namespace kesu
