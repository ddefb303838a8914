// kesu played headless from key scripts in a folder of small data files.
#include "fixture_data.h"
#include "kesu_run.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kesu::test {
namespace {

// Keys of the fixture menus: main menu N(eu) L(aden) S(piele) I(nfo) E(nde);
// year menu S(tatus) B(ericht) P(lanung) J(ahr) D(ruck) H(ilfe) E(nde).
const std::string kIntro = " ";
std::string NewGame(const std::string& name) { return "N" + name + "<Enter>"; }
std::string Resume(const std::string& name) { return "L" + name + "<Enter>"; }
const std::string kRunYear = "JJ<Enter>";
const std::string kSaveAndLeave = "EJ<Enter>";
const std::string kQuit = "E";

std::string Repeat(const std::string& keys, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += keys;
    return all;
}

// Line r (from 0) of a screen's text; row r of windows M and A for r < 21.
std::string ScreenLine(const std::string& screen, int line) {
    std::size_t start = 0;
    for (int i = 0; i < line; ++i) start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
}

// Row r of window A (32 cells) on a screen.
std::string WindowA(const std::string& screen, int row) {
    return ScreenLine(screen, row).substr(8, 32);
}
// Row r of window E (39 cells).
std::string WindowE(const std::string& screen, int row) { return ScreenLine(screen, 21 + row); }

class Played : public ::testing::Test {
  protected:
    void SetUp() override { WriteFixtureData(folder.path()); }
    GameFolder folder;
};

TEST_F(Played, NewGameThreeYearsKeepsAProtocolOf14LinesAndSaves) {
    Play play = folder.run(kIntro + NewGame("DORF") + Repeat(kRunYear, 3) + kSaveAndLeave + kQuit);
    ASSERT_EQ(play.status, 0) << play.errors;
    std::vector<std::string> protocol = Lines(folder.read("DORF.pkl"));
    ASSERT_EQ(protocol.size(), 14u);
    std::vector<std::string> header = FixtureProtocolHeader();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(protocol[i], header[i]) << "header line " << i + 1;
    for (int year = 1; year <= 4; ++year) {
        const std::string& line = protocol[9 + year];
        EXPECT_EQ(line.size(), 80u) << line;
        EXPECT_EQ(line.substr(0, 9), "       " + std::to_string(year) + " ") << line;
    }
    EXPECT_EQ(Lines(folder.read("DORF.spl")).size(), 98u);
    EXPECT_FALSE(folder.exists("DORF.spl.new"));
}

} // namespace
} // namespace kesu::test
