// The game files after a full disk, a write that fails at an exact byte, and a
// kill -9 in the middle of the writes: the previous file is always whole.
#include "kesu/files/saved_game_file.h"
#include "tests/faults/game_run.h"
#include "tests/randomplay/folder_check.h"
#include "tests/support/spawn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>

namespace reliability {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

PlayOptions KilledAfter(milliseconds after) {
    PlayOptions how;
    how.killAfter = after;
    return how;
}

// kill -9 at random moments in the first quarter of a whole run, so that the
// kills still hit a running program when a loaded machine makes the runs'
// pace vary. A run that ended before its kill was a whole run at the pace of
// now (the load that slowed the first one is gone): the quarter follows it.
class KillsAtRandom {
  public:
    KillsAtRandom(milliseconds wholeRun, std::mt19937::result_type seed)
        : wholeRun_(wholeRun), dice_(seed) {}
    // One run of `keys`, killed after `at` unless it ended before.
    RunEnding play(const char* program, const GameScratch& folder, const std::string& keys,
                   milliseconds& at) {
        at = milliseconds(
            1 + static_cast<long>(dice_() % static_cast<unsigned>(wholeRun_.count() / 4 + 1)));
        const auto began = std::chrono::steady_clock::now();
        RunEnding end = PlayGame(program, folder, keys, KilledAfter(at));
        if (!end.killed)
            wholeRun_ = std::min(wholeRun_, std::chrono::duration_cast<milliseconds>(
                                                std::chrono::steady_clock::now() - began));
        return end;
    }
    milliseconds wholeRun() const { return wholeRun_; }

  private:
    milliseconds wholeRun_;
    std::mt19937 dice_;
};

// A game called TEST with two years in its protocol and a saved game.
const std::string kStartAndSave = "    NTEST<Enter>JJ<Enter> EJ<Enter>E";
const std::string kLoadAndSave = "    LTEST<Enter>EJ<Enter>E";
const std::string kLoadAndRunYear = "    LTEST<Enter>JJ<Enter> ";
const std::string kNewGame = "    NNEU<Enter>";

void StartSavedGame(const GameScratch& folder) {
    CopyData(folder.game());
    const RunEnding start = PlayGame(KESU_PROGRAM, folder, kStartAndSave);
    ASSERT_TRUE(start.exited(0)) << start.errors;
    ASSERT_TRUE(fs::exists(folder.game() / "TEST.spl"));
    ASSERT_TRUE(fs::exists(folder.game() / "TEST.pkl"));
}

// What a failed write must leave: the files as they were, and nothing else
// than the filler of a full disk.
void ExpectUntouched(const GameScratch& folder, const std::string& savedGame,
                     const std::string& protocol) {
    EXPECT_EQ(FileBytes(folder.game() / "TEST.spl"), savedGame);
    EXPECT_EQ(FileBytes(folder.game() / "TEST.pkl"), protocol);
    for (const std::string& fault : KesuFolderFaults(folder.game()))
        ADD_FAILURE() << fault;
}

struct KesuFault {
    const char* name;
    const std::string* keys;
    bool fullDisk;           // a tmpfs filled to the last byte
    std::optional<long> cap; // else: a file size limit, in bytes past the protocol's size
    const char* errors;      // what standard error must hold
};

void PrintTo(const KesuFault& c, std::ostream* os) {
    *os << c.name;
}

class KesuWriteFails : public testing::TestWithParam<KesuFault> {};

TEST_P(KesuWriteFails, StopsWithItsReportAndKeepsTheOldFiles) {
    const KesuFault& c = GetParam();
    GameScratch folder;
    if (c.fullDisk) {
        // The game is made on the small disk, which is then filled.
        if (!folder.MountSmallDisk()) GTEST_SKIP() << "no rights to mount a small tmpfs here";
    }
    StartSavedGame(folder);
    const std::string savedGame = FileBytes(folder.game() / "TEST.spl");
    const std::string protocol = FileBytes(folder.game() / "TEST.pkl");
    std::optional<long> limit;
    if (c.fullDisk) folder.FillDisk();
    if (c.cap) limit = static_cast<long>(protocol.size()) + *c.cap;
    // The free-space check is told there is room, so that the write itself fails.
    PlayOptions how;
    how.options = {"--free-space", "1000000"};
    how.fileSizeLimit = limit;
    how.fileSizeSignal = true; // the program must not die of SIGXFSZ
    const RunEnding end = PlayGame(KESU_PROGRAM, folder, *c.keys, how);
    // The system's error number: ENOSPC on a full disk, EFBIG past the size limit.
    EXPECT_TRUE(end.exited(c.fullDisk ? ENOSPC : EFBIG)) << end.errors;
    EXPECT_NE(end.errors.find(c.errors), std::string::npos) << end.errors;
    ExpectUntouched(folder, savedGame, protocol);
    EXPECT_FALSE(fs::exists(folder.game() / "NEU.pkl"));
}

// The saved game (about 3.3 KB) is larger than the protocol (about 0.6 KB), so a
// limit 40 bytes past the protocol stops the save in the middle of the file,
// and the year line 40 bytes in.
INSTANTIATE_TEST_SUITE_P(
    Kesu, KesuWriteFails,
    testing::Values(
        KesuFault{"SaveOnFullDisk", &kLoadAndSave, true, {}, "Runtime error 28 at kesu::SaveGame."},
        KesuFault{"NewProtocolOnFullDisk",
                  &kNewGame,
                  true,
                  {},
                  "Runtime error 28 at kesu::CreateProtocolFile."},
        KesuFault{"SaveCutShort", &kLoadAndSave, false, 40, "Runtime error 27 at kesu::SaveGame."},
        KesuFault{"YearLineCutShort", &kLoadAndRunYear, false, 40,
                  "Runtime error 27 at kesu::AppendProtocolLine."}),
    [](const testing::TestParamInfo<KesuFault>& info) { return std::string(info.param.name); });

// A real file-size limit (ulimit -f), with the signal it raises left at its
// default: the program itself turns it into a failed write.
TEST(KesuWriteFails, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
    GameScratch folder;
    StartSavedGame(folder);
    const std::string savedGame = FileBytes(folder.game() / "TEST.spl");
    PlayOptions how;
    how.options = {"--free-space", "1000000"};
    how.fileSizeLimit = static_cast<long>(savedGame.size()) / 2;
    how.fileSizeSignal = true;
    const RunEnding end = PlayGame(KESU_PROGRAM, folder, kLoadAndSave, how);
    EXPECT_TRUE(end.exited(EFBIG)) << end.waitStatus << " " << end.errors;
    EXPECT_NE(end.errors.find("Runtime error 27 at kesu::SaveGame."), std::string::npos)
        << end.errors;
    EXPECT_EQ(FileBytes(folder.game() / "TEST.spl"), savedGame);
    for (const std::string& fault : KesuFolderFaults(folder.game()))
        ADD_FAILURE() << fault;
}

// A print-screen picture that cannot be written whole is not left behind.
TEST(KesuWriteFails, APictureCutShortIsRemoved) {
    GameScratch folder;
    StartSavedGame(folder);
    const std::string keys = "    LTEST<Enter><PrtSc> ";
    PlayOptions how;
    how.fileSizeLimit = 1000; // a picture of the graphics screen takes about 2 KB
    const RunEnding cut = PlayGame(KESU_PROGRAM, folder, keys, how);
    EXPECT_TRUE(cut.exited(97)) << cut.errors;
    EXPECT_TRUE(FilesEndingWith(folder.game(), ".png").empty());
    const RunEnding whole = PlayGame(KESU_PROGRAM, folder, keys);
    EXPECT_TRUE(whole.exited(97)) << whole.errors;
    const auto pictures = FilesEndingWith(folder.game(), ".png");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_GT(fs::file_size(pictures[0]), 1000u);
}

// kill -9 at random moments of a run that loads, computes a year and saves,
// over and over: every saved game and protocol left is whole.
TEST(KilledAtRandom, KesuLeavesWholeSavedGamesAndProtocols) {
    GameScratch folder;
    StartSavedGame(folder);
    // Every run starts from the same saved game.
    const std::string start = FileBytes(folder.game() / "TEST.spl");
    auto restart = [&] { std::ofstream(folder.game() / "TEST.spl", std::ios::binary) << start; };
    std::string keys = "    ";
    for (int i = 0; i < 400; ++i)
        keys += "LTEST<Enter>JJ<Enter> EJ<Enter>";
    const auto began = std::chrono::steady_clock::now();
    const RunEnding whole = PlayGame(KESU_PROGRAM, folder, keys + "E");
    KillsAtRandom kills(
        std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - began),
        20261222);
    ASSERT_TRUE(whole.exited(0) || whole.exited(205) || whole.exited(97)) << whole.errors;
    int checked = 0, killed = 0;
    for (int kill = 0; kill < 30; ++kill) {
        restart();
        milliseconds at{};
        const RunEnding end = kills.play(KESU_PROGRAM, folder, keys + "E", at);
        killed += end.killed;
        for (const std::string& fault : KesuFolderFaults(folder.game(), end.killed))
            ADD_FAILURE() << "killed after " << at.count() << " ms: " << fault;
        RemoveKillLeftovers(folder.game());
        kesu::VillageState s;
        EXPECT_TRUE(kesu::readSavedGameText(FileBytes(folder.game() / "TEST.spl"), s).ok())
            << "killed after " << at.count() << " ms";
        checked += 2;
    }
    std::cout << killed << " of 30 runs killed, " << checked << " files checked, a whole run "
              << kills.wholeRun().count() << " ms\n";
    EXPECT_GE(killed, 15) << "the kills came too late to hit the writes";
}

TEST(KilledAtRandom, Morv5LeavesAWholeResultsFile) {
    GameScratch folder;
    std::string keys;
    for (int game = 0; game < 40; ++game) {
        keys += "<Enter><Enter>";
        for (int year = 0; year < 10; ++year)
            keys += "0<Enter>0<Enter>20<Enter>4<Enter><Enter>";
        keys += "R<Enter>";
    }
    const auto began = std::chrono::steady_clock::now();
    const RunEnding whole = PlayGame(MORV5_PROGRAM, folder, keys);
    KillsAtRandom kills(
        std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - began), 5);
    ASSERT_TRUE(whole.exited(97)) << whole.errors;
    ASSERT_TRUE(fs::exists(folder.game() / "MORV5.DAT"));
    int killed = 0;
    for (int kill = 0; kill < 20; ++kill) {
        milliseconds at{};
        const RunEnding end = kills.play(MORV5_PROGRAM, folder, keys, at);
        killed += end.killed;
        for (const std::string& fault : Morv5FolderFaults(folder.game(), end.killed))
            ADD_FAILURE() << "killed after " << at.count() << " ms: " << fault;
        RemoveKillLeftovers(folder.game());
    }
    std::cout << killed << " of 20 runs killed, a whole run " << kills.wholeRun().count()
              << " ms\n";
    EXPECT_GE(killed, 10) << "the kills came too late to hit the writes";
}

struct Morv5Fault {
    const char* name;
    bool fullDisk;
    std::optional<long> limit;
    int status; // the system's error number
};

void PrintTo(const Morv5Fault& c, std::ostream* os) {
    *os << c.name;
}

class Morv5WriteFails : public testing::TestWithParam<Morv5Fault> {};

TEST_P(Morv5WriteFails, StopsWithTheErrorNumberAndKeepsWholeLines) {
    const Morv5Fault& c = GetParam();
    GameScratch folder;
    if (c.fullDisk && !folder.MountSmallDisk())
        GTEST_SKIP() << "no rights to mount a small tmpfs here";
    std::string game = "<Enter><Enter>";
    for (int year = 0; year < 10; ++year)
        game += "0<Enter>0<Enter>20<Enter>4<Enter><Enter>";
    const RunEnding first = PlayGame(MORV5_PROGRAM, folder, game + "E<Enter>");
    ASSERT_TRUE(first.exited(0)) << first.errors;
    const std::string before = FileBytes(folder.game() / "MORV5.DAT");
    if (c.fullDisk) folder.FillDisk();
    PlayOptions how;
    how.fileSizeLimit = c.limit;
    how.fileSizeSignal = true;
    const RunEnding end = PlayGame(MORV5_PROGRAM, folder, game + "E<Enter>", how);
    EXPECT_TRUE(end.exited(c.status)) << end.errors;
    EXPECT_NE(end.errors.find("Runtime error " + std::to_string(c.status)), std::string::npos)
        << end.errors;
    for (const std::string& fault : Morv5FolderFaults(folder.game()))
        ADD_FAILURE() << fault;
    // On the full disk not even the new head lines fit: the last game stays.
    if (c.fullDisk) {
        EXPECT_EQ(FileBytes(folder.game() / "MORV5.DAT"), before);
    }
}

// 300 bytes hold the two head lines and two year lines, not the third of this
// game (which ends after three years).
INSTANTIATE_TEST_SUITE_P(Morv5, Morv5WriteFails,
                         testing::Values(Morv5Fault{"FullDisk", true, {}, ENOSPC},
                                         Morv5Fault{"FileSizeLimit", false, 300, EFBIG}),
                         [](const testing::TestParamInfo<Morv5Fault>& info) {
                             return std::string(info.param.name);
                         });

// Started with standard error closed (2>&-): the printer, opened first, would
// get descriptor 2 and every message after it.
TEST(ClosedStandardFiles, NoMessageLandsInAGameFile) {
    GameScratch folder;
    CopyData(folder.game());
    std::ofstream(folder.keys(), std::ios::binary) << "    NTEST<Enter>";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.game().c_str()) != 0) _exit(126);
        ::close(2);
        execl(KESU_PROGRAM, KESU_PROGRAM, "--headless", "--keys", folder.keys().c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    bool killed = false;
    const int status = testsupport::WaitFor(pid, std::chrono::seconds(120), killed);
    ASSERT_FALSE(killed) << "kesu did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 97) << status;
    for (const char* file : {"printer.txt", "TEST.pkl"})
        EXPECT_EQ(FileBytes(folder.game() / file).find("exhausted"), std::string::npos) << file;
}

// Names a classmate may plant in a shared folder, played through kesu: nothing
// hangs (a FIFO would block an open for ever), nothing is written through a
// link, and each ends as the game's own file rules say.
struct Planted {
    const char* name;
    const char* file;
    void (*plant)(const fs::path& at);
    const char* keys;
    int status;
    const char* errors;
};

void PrintTo(const Planted& p, std::ostream* os) {
    *os << p.name;
}

class PlantedNames : public testing::TestWithParam<Planted> {};

TEST_P(PlantedNames, NeitherHangNorRedirectTheGame) {
    const Planted& c = GetParam();
    GameScratch folder;
    StartSavedGame(folder);
    std::ofstream(folder.game() / "victim.txt") << "kept";
    fs::remove(folder.game() / c.file);
    c.plant(folder.game() / c.file);
    PlayOptions how;
    how.killAfter = std::chrono::milliseconds(30000);
    const RunEnding end = PlayGame(KESU_PROGRAM, folder, c.keys, how);
    EXPECT_TRUE(end.exited(c.status)) << end.waitStatus << " " << end.errors;
    EXPECT_NE(end.errors.find(c.errors), std::string::npos) << end.errors;
    EXPECT_EQ(FileBytes(folder.game() / "victim.txt"), "kept");
}

void fifo(const fs::path& at) {
    ASSERT_EQ(mkfifo(at.c_str(), 0644), 0);
}
void linkToVictim(const fs::path& at) {
    fs::create_symlink("victim.txt", at);
}
void linkToZero(const fs::path& at) {
    fs::create_symlink("/dev/zero", at);
}

INSTANTIATE_TEST_SUITE_P(
    Kesu, PlantedNames,
    testing::Values(
        // Printing goes on without the printer; the game is played and saved.
        Planted{"PrinterFifo", "printer.txt", fifo, "    LTEST<Enter>JJ<Enter> EJ<Enter>E", 0, ""},
        Planted{"PrinterLink", "printer.txt", linkToVictim, "    LTEST<Enter>JJ<Enter> EJ<Enter>E",
                0, ""},
        // Refused like a damaged saved game (message 40); then Ende.
        Planted{"SavedGameFifo", "TEST.spl", fifo, "    LTEST<Enter>E", 0, ""},
        Planted{"SavedGameLinkToDevZero", "TEST.spl", linkToZero, "    LTEST<Enter>E", 0, ""},
        // A protocol that may not be written stops the game before a year is lost.
        Planted{"ProtocolLink", "TEST.pkl", linkToVictim, "    LTEST<Enter>JJ<Enter> EJ<Enter>E", 5,
                "Runtime error 5 at kesu::"},
        Planted{"ProtocolFifo", "TEST.pkl", fifo, "    LTEST<Enter>JJ<Enter> EJ<Enter>E", 5,
                "Runtime error 5 at kesu::"}),
    [](const testing::TestParamInfo<Planted>& info) { return std::string(info.param.name); });

} // namespace
} // namespace reliability
