/*
 * Checks how game years become lines of MORV5.DAT and how the file is created, read back, emptied
 * and locked. The fixture gives each test a scratch folder and a simulation with a new game
 * started. A year has to be begun before its state is turned into a line. Most file tests create
 * the file, write a year, close it and then compare the bytes on disk. The failure tests use a
 * missing folder and a folder that stands in the file's place.
 */
#include "morv5/results_file.h"
#include "morv5/run_time_error.h"
#include "tests/support/support.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace morv5 {
namespace {

namespace fs = std::filesystem;

using testsupport::FileBytes;

struct ResultsFileTest : ::testing::Test {
    // Named after the running test, so that tests do not share a folder.
    testsupport::ScratchFolder scratch{
        std::string("morv5_results_") +
        ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    fs::path folder = scratch.path();
    ChanceState chance;
    // Built from the chance state, which must therefore be declared first.
    ChiefSim sim{chance};
    void SetUp() override { sim.newGame(); }
};

constexpr const char* kFirstYearLine =
    " 1   0   5 105   20.00  100.00   35.00    0.70   24.50    0.00   24.50    1.00";

TEST_F(ResultsFileTest, FirstReportLineAndFileBytes) {
    ResultsFile file(folder);
    file.CreateResultsFile();
    EXPECT_EQ(FileBytes(folder / "MORV5.DAT"),
              "SYSTEMS SIMULATION RESULTS\r\n"
              "YY DEC INC POP  FOODPY    LAND   LANDC  CROPTH  CROPAL   CLOSS   STOCK   LANDP\r\n");
    sim.beginYear();
    EXPECT_EQ(YearLine(CurrentReportRow(sim.state())), kFirstYearLine);
    file.WriteYearLine(sim.state());
    file.CloseResultsFile();
    const std::string bytes = FileBytes(folder / "MORV5.DAT");
    EXPECT_EQ(bytes.size(), 28u + 80u + 80u);
    // The first year line starts after the title and the heading, 28 + 80 = 108 bytes, and is 78
    // characters long before its CR LF.
    EXPECT_EQ(bytes.substr(108), std::string(kFirstYearLine) + "\r\n");
    // The results file must be the only entry, with no temporary file left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    const auto lines = file.ReadResultsTable(1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "SYSTEMS SIMULATION RESULTS");
    EXPECT_EQ(lines[2], kFirstYearLine);
    // The number asked for counts years, so 0 still gives the title and the heading.
    EXPECT_EQ(file.ReadResultsTable(0).size(), 2u);
    EXPECT_EQ(file.ReadResultsTable(1), lines); // reading again gives the same lines
}

TEST_F(ResultsFileTest, RunningAgainEmptiesTheFile) {
    ResultsFile file(folder);
    file.CreateResultsFile();
    sim.beginYear();
    file.WriteYearLine(sim.state());
    file.CloseResultsFile();
    file.CreateResultsFile();
    // The 80 bytes of the old year are gone and only the two heading lines remain.
    EXPECT_EQ(FileBytes(folder / "MORV5.DAT").size(), 108u);
}

TEST_F(ResultsFileTest, AnOverflowingPopulationLengthensTheLine) {
    sim.beginYear();
    // 1000 does not fit the three places for the population. It is printed as %1000, two
    // characters more, so the line grows from 78 to 80.
    sim.state().POP = 1000;
    const std::string line = YearLine(CurrentReportRow(sim.state()));
    EXPECT_EQ(line.substr(0, 18), " 1   0   5 %1000  ");
    EXPECT_EQ(line.size(), 80u);
}

TEST_F(ResultsFileTest, ReadingStopsAtTheEndOfAShortOrEmptyFile) {
    ResultsFile file(folder);
    std::ofstream(folder / "MORV5.DAT", std::ios::binary) << "";
    EXPECT_TRUE(file.ReadResultsTable(3).empty());
    // The second line has 301 characters and no line end. It still counts as a line but is cut to
    // 255.
    std::ofstream(folder / "MORV5.DAT", std::ios::binary) << "A\r\nB" << std::string(300, 'x');
    const auto lines = file.ReadResultsTable(3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "A");
    EXPECT_EQ(lines[1].size(), 255u);
}

TEST_F(ResultsFileTest, FailuresStopWithTheSystemErrorNumber) {
    ResultsFile missingFolder(folder / "no such folder");
    try {
        missingFolder.CreateResultsFile();
        FAIL() << "no stop";
    } catch (const FileErrorStop& stop) {
        // ENOENT: the folder does not exist.
        EXPECT_EQ(stop.status(), 2);
        EXPECT_EQ(std::string(stop.what()).rfind("Runtime error 2\nMORV5.DAT", 0), 0u);
    }
    try {
        missingFolder.ReadResultsTable(1);
        FAIL() << "no stop";
    } catch (const FileErrorStop& stop) {
        EXPECT_EQ(stop.status(), 2);
    }
    // A folder in the file's place: the fresh file cannot be renamed over it.
    fs::create_directory(folder / "MORV5.DAT");
    ResultsFile blocked(folder);
    try {
        blocked.CreateResultsFile();
        FAIL() << "no stop";
    } catch (const FileErrorStop& stop) {
        EXPECT_EQ(stop.status(), 21); // EISDIR
    }
    // The one entry is the blocking folder itself, so the failed attempt leaves no fresh file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(ResultsFileTest, OneGameAtATimeHoldsTheFolder) {
    {
        // Both objects stand for the same folder. When the block ends they are destroyed, which
        // frees the lock for the next one.
        ResultsFile first(folder), second(folder);
        EXPECT_TRUE(first.LockResultsFile());
        EXPECT_TRUE(first.LockResultsFile()); // a game played again keeps its lock
        EXPECT_FALSE(second.LockResultsFile());
    }
    ResultsFile later(folder);
    EXPECT_TRUE(later.LockResultsFile());
}

} // namespace
} // namespace morv5
