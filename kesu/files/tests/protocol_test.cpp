#include "kesu/files/protocol_file.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace kesu {

using namespace kesu::literals;
namespace {

namespace fs = std::filesystem;

// Writes beyond `bytes` fail with EFBIG instead of raising SIGXFSZ; the old limit.
rlimit fileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    const rlimit limit{bytes, before.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return before;
}

class Protocol : public ::testing::Test {
  protected:
    testsupport::ScratchFolder scratch_{"kesu_protocol"};
    fs::path dir_ = scratch_.path();
};

VillageState yearOne() {
    VillageState s;
    s.year = 1;
    s.populationHistory[15] = 412;
    s.values.herdSize = Real(99.6_x);
    s.rainfallHistory[15] = Real(45.5_x);
    s.values.vegetationArea = Real(60.25_x);
    s.values.fieldArea = Real(10.499_x);
    s.values.wellCount = 4;
    s.values.capital = Real(-1234567.4_x);
    s.harvestAfter = Real(31500.5_x);
    return s;
}

TEST_F(Protocol, YearLine) {
    VillageState s = yearOne();
    // Rounded halves away from zero, fields of 8 with one blank between.
    EXPECT_EQ(protocolLine(s), "       1      412      100       46       60       10        4 "
                               "-1234567    31501");
    EXPECT_EQ(protocolLine(s).size(), 80u);
    // A longer number is written in full and shifts the last field.
    s.values.capital = Real(-12345678);
    EXPECT_EQ(protocolLine(s).substr(63), "-12345678    31501");
}

TEST_F(Protocol, NewGameAndThreeYears) {
    ProtocolHeader header;
    header[0] = "KESU protocol";
    header[1] = "  Jahr  Leute   Herde  ";
    const fs::path file = dir_ / protocolFileName("abc");
    EXPECT_EQ(file.filename(), "abc.pkl");
    std::ofstream(file) << "an old game\r\n";
    ASSERT_TRUE(writeNewProtocol(file, header).ok());
    VillageState s = yearOne();
    for (int year = 1; year <= 4; ++year) {
        s.year = static_cast<std::int16_t>(year);
        ASSERT_TRUE(appendYearLine(file, s).ok());
    }
    const std::string text = testsupport::FileBytes(file);
    std::string expected = "KESU protocol\r\n  Jahr  Leute   Herde  \r\n";
    for (int i = 2; i < 10; ++i)
        expected += "\r\n";
    for (int year = 1; year <= 4; ++year) {
        s.year = static_cast<std::int16_t>(year);
        expected += protocolLine(s) + "\r\n";
    }
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.substr(text.size() - 82, 8), "       4");
    // No temporary is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(Protocol, AppendingNeedsTheFile) {
    const fs::path file = dir_ / "none.pkl";
    const FileResult result = appendYearLine(file, yearOne());
    EXPECT_EQ(result.error, 2);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(Protocol, FailedCreateKeepsTheOldFile) {
    const fs::path file = dir_ / "old.pkl";
    std::ofstream(file) << "kept\r\n";
    // The disk takes no more than 5 bytes of the new file: the create fails, nothing changes.
    const rlimit before = fileSizeLimit(5);
    const FileResult result = writeNewProtocol(file, ProtocolHeader{});
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(testsupport::FileBytes(file), "kept\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(Protocol, PlantedNamesAreNeitherFollowedNorInTheWay) {
    const fs::path file = dir_ / "abc.pkl";
    std::ofstream(dir_ / "victim.txt") << "kept";
    fs::create_directories(dir_ / "abc.pkl.new");
    fs::create_symlink("victim.txt", dir_ / "abc.pkl.tmp");
    ASSERT_TRUE(writeNewProtocol(file, ProtocolHeader{}).ok());
    // Once the protocol is a link, the year lines go nowhere else.
    fs::remove(file);
    fs::create_symlink("victim.txt", file);
    EXPECT_EQ(appendYearLine(file, yearOne()).error, 5);
    EXPECT_EQ(testsupport::FileBytes(dir_ / "victim.txt"), "kept");
}

TEST(ProtocolUpToYearTest, DropsOnlyYearLinesAfterTheYear) {
    // Ten header lines, one of them looking like a year line.
    std::string header = "      99 not a year line to drop\r\n";
    for (int i = 1; i < 10; ++i)
        header += "\r\n";
    VillageState s = yearOne();
    auto line = [&s](int year) {
        s.year = static_cast<std::int16_t>(year);
        return protocolLine(s) + "\r\n";
    };
    struct Case {
        std::string years; // the lines after the header
        int year;
        std::string kept;
    };
    const Case cases[] = {
        {line(13) + line(14) + line(15) + line(16), 15, line(13) + line(14) + line(15)},
        {line(13) + line(14), 14, line(13) + line(14)},
        {line(13) + line(14), 12, ""},
        // A line that is no year line stays, and a line cut short by a power cut counts.
        {line(1) + "remark\r\n" + line(2) + "       3      41", 1, line(1) + "remark\r\n"},
        {line(1) + "\r\n" + "   2x\r\n", 1, line(1) + "\r\n" + "   2x\r\n"},
        {line(-3) + line(0), -1, line(-3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(protocolUpToYear(header + c.years, c.year), header + c.kept) << c.years;
    // A file shorter than its header is left whole.
    EXPECT_EQ(protocolUpToYear("       5\r\n", 1), "       5\r\n");
}

// The README names the protocol's columns as the table has them.
TEST(ProtocolColumns, ReadmeListsThem) {
    std::string columns;
    for (const ProtocolColumn& c : kProtocolColumns)
        columns += (columns.empty() ? "" : ", ") + std::string(c.name);
    std::string readme = testsupport::FileBytes(KESU_README);
    std::replace(readme.begin(), readme.end(), '\n', ' ');
    EXPECT_NE(readme.find("The protocol's columns are: " + columns + "."), std::string::npos)
        << columns;
}

} // namespace
} // namespace kesu
