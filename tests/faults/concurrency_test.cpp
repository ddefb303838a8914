// Two players of one game, two games in one folder, two batch runs into one
// folder, started at the same moment: every run ends normally and the files
// are whole, each of them one game's.
#include "platform/safe_file.h"
#include "tests/faults/game_run.h"
#include "tests/randomplay/folder_check.h"
#include "tests/support/await.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reliability {
namespace {

namespace fs = std::filesystem;

constexpr int kTries = 8;
// A program that waits for a lock shows it within this, also on a loaded machine.
constexpr std::chrono::milliseconds kSeenWaitingWithin(20000);

struct Outcome {
    int waitStatus = 0;
    bool killed = false;
    std::string errors;
    bool ok() const { return !killed && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0; }
};

// Starts every argument list at once in `folder` and waits for all of them.
std::vector<Outcome> RunTogether(const fs::path& folder,
                                 const std::vector<std::vector<std::string>>& all) {
    std::vector<pid_t> pids;
    for (std::size_t i = 0; i < all.size(); ++i) {
        Launch launch;
        launch.args = all[i];
        launch.folder = folder;
        launch.errors = folder.parent_path() / ("errors" + std::to_string(i) + ".txt");
        pids.push_back(Spawn(launch));
    }
    std::vector<Outcome> runs(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        runs[i].waitStatus = WaitFor(pids[i], std::chrono::milliseconds(60000), runs[i].killed);
        runs[i].errors = FileBytes(folder.parent_path() / ("errors" + std::to_string(i) + ".txt"));
    }
    return runs;
}

// The fixed clock and the key file make runs repeatable, which the byte comparisons below depend
// on.
std::vector<std::string> Headless(const char* program, const fs::path& keys) {
    return {program, "--headless", "--keys", keys.string(), "--clock", "08:00:00.00"};
}

// The years of a protocol's year lines, in file order.
std::vector<int> ProtocolYears(const fs::path& file) {
    std::vector<int> years;
    const std::vector<std::string> lines = testsupport::DosLines(FileBytes(file));
    // The first ten lines are the head. The year stands in the first eight columns, and stoi
    // throws if no number is found there, so a broken line fails the test.
    for (std::size_t line = 10; line < lines.size(); ++line)
        years.push_back(std::stoi(lines[line].substr(0, 8)));
    return years;
}

TEST(TwoPlayers, OfOneKesuGameNeverFailNorRepeatAYear) {
    GameScratch folder;
    CopyData(folder.game());
    ASSERT_TRUE(PlayGame(KESU_PROGRAM, folder, "    NTEST<Enter> EJ<Enter>E").exited(0));
    // Load, run a year, save. The player who finds the game in use is back in
    // the main menu, where the same keys end the program.
    std::ofstream(folder.keys(), std::ios::binary) << "    LTEST<Enter>JJ<Enter> EJ<Enter>E";
    int played = 0;
    for (int t = 0; t < kTries; ++t) {
        const auto runs = RunTogether(folder.game(), {Headless(KESU_PROGRAM, folder.keys()),
                                                      Headless(KESU_PROGRAM, folder.keys())});
        for (const Outcome& r : runs)
            EXPECT_TRUE(r.ok()) << r.waitStatus << " " << r.errors;
        for (const std::string& fault : KesuFolderFaults(folder.game()))
            ADD_FAILURE() << fault;
        const std::vector<int> years = ProtocolYears(folder.game() / "TEST.pkl");
        for (std::size_t i = 0; i < years.size(); ++i)
            ASSERT_EQ(years[i], years[0] + static_cast<int>(i)) << "try " << t;
        played = static_cast<int>(years.size()) - 1;
    }
    EXPECT_GE(played, kTries);
    EXPECT_FALSE(fs::exists(folder.game() / "test.lck"));
}

TEST(TwoGames, OfMorv5InOneFolderEachWriteAWholeTable) {
    GameScratch folder;
    // A game of a few years, then the end.
    std::string keys = "<Enter><Enter>";
    for (int year = 0; year < 10; ++year)
        keys += "0<Enter>0<Enter>20<Enter>4<Enter><Enter>";
    keys += "E<Enter>";
    std::ofstream(folder.keys(), std::ios::binary) << keys;
    ASSERT_TRUE(RunTogether(folder.game(), {Headless(MORV5_PROGRAM, folder.keys())})[0].ok());
    const std::string alone = FileBytes(folder.game() / "MORV5.DAT");
    for (int t = 0; t < kTries / 2; ++t) {
        const auto runs = RunTogether(folder.game(), {Headless(MORV5_PROGRAM, folder.keys()),
                                                      Headless(MORV5_PROGRAM, folder.keys())});
        for (const Outcome& r : runs)
            EXPECT_TRUE(r.ok()) << r.waitStatus << " " << r.errors;
        for (const std::string& fault : Morv5FolderFaults(folder.game()))
            ADD_FAILURE() << fault;
        // The table is one game's, as the game alone writes it.
        EXPECT_EQ(FileBytes(folder.game() / "MORV5.DAT"), alone) << "try " << t;
    }
}

TEST(TwoBatchRuns, OfOneGameIntoOneFolderWriteTheGameOnce) {
    GameScratch folder;
    const fs::path fixtures = testsupport::Fixture("golden");
    const std::vector<std::string> sim = {KESU_SIM_PROGRAM,
                                          "--dat",
                                          (fixtures / "KESU.DAT").string(),
                                          "--clock",
                                          "08:00:00.00",
                                          "--plan",
                                          (fixtures / "plan20.json").string(),
                                          "--years",
                                          "20",
                                          "--name",
                                          "GAME",
                                          "--out",
                                          folder.game().string()};
    ASSERT_TRUE(RunTogether(folder.game(), {sim})[0].ok());
    const std::string protocol = FileBytes(folder.game() / "GAME.pkl");
    const std::string savedGame = FileBytes(folder.game() / "GAME.spl");
    for (int t = 0; t < kTries; ++t) {
        for (const Outcome& r : RunTogether(folder.game(), {sim, sim}))
            EXPECT_TRUE(r.ok()) << r.waitStatus << " " << r.errors;
        EXPECT_EQ(FileBytes(folder.game() / "GAME.pkl"), protocol) << "try " << t;
        EXPECT_EQ(FileBytes(folder.game() / "GAME.spl"), savedGame) << "try " << t;
    }
}

// While another program holds the lock, morv5 and kesu-sim wait without
// touching the files; once it is given back they play their game whole.
TEST(Waiting, Morv5AndKesuSimWaitForTheLockAndThenPlay) {
    GameScratch folder;
    std::string keys = "<Enter><Enter>";
    for (int year = 0; year < 10; ++year)
        keys += "0<Enter>0<Enter>20<Enter>4<Enter><Enter>";
    std::ofstream(folder.keys(), std::ios::binary) << keys + "E<Enter>";
    const fs::path fixtures = testsupport::Fixture("golden");
    struct Waiter {
        std::vector<std::string> args;
        const char* lock;
        const char* written;
        bool polls; // looks at the lock again and again, else blocks on it
    };
    const Waiter waiters[] = {
        {Headless(MORV5_PROGRAM, folder.keys()), "MORV5.DAT.lck", "MORV5.DAT", true},
        {{KESU_SIM_PROGRAM, "--dat", (fixtures / "KESU.DAT").string(), "--clock", "08:00:00.00",
          "--plan", (fixtures / "plan20.json").string(), "--years", "20", "--name", "Game", "--out",
          folder.game().string()},
         "game.lck",
         "Game.pkl",
         false},
    };
    for (const Waiter& w : waiters) {
        SCOPED_TRACE(w.lock);
        platform::FileLock other;
        ASSERT_TRUE(
            other.acquire((folder.game() / w.lock).string(), platform::FileLock::Wait::Never));
        testsupport::OpenWatch opens(folder.game());
        Launch launch;
        launch.args = w.args;
        launch.folder = folder.game();
        launch.errors = folder.errors();
        const pid_t pid = Spawn(launch);
        // Seen waiting, however slow a loaded machine starts it: a second look
        // at the lock, or a lock waited for.
        EXPECT_TRUE(w.polls
                        ? opens.Await(w.lock, 2, kSeenWaitingWithin)
                        : testsupport::AwaitLockWaiter(folder.game() / w.lock, kSeenWaitingWithin))
            << "never waited for the lock";
        int status = 0;
        // Reaped here, it could not be waited for below.
        ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "ended while the lock was held";
        EXPECT_FALSE(fs::exists(folder.game() / w.written));
        other.release();
        bool killed = false;
        status = WaitFor(pid, std::chrono::milliseconds(60000), killed);
        EXPECT_TRUE(!killed && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << status << " " << FileBytes(folder.errors());
        EXPECT_TRUE(fs::exists(folder.game() / w.written));
        EXPECT_FALSE(fs::exists(folder.game() / w.lock));
    }
    for (const std::string& fault : Morv5FolderFaults(folder.game()))
        ADD_FAILURE() << fault;
}

// A link, a FIFO or a folder planted at the lock's name never lets two
// players into one game: the first two are removed and the lock made anew,
// the folder refuses the game to both (message 7), and kesu-sim says so,
// also when it replays the game.
TEST(PlantedLockNames, NeverLetTwoPlayersIntoOneGame) {
    GameScratch folder;
    CopyData(folder.game());
    ASSERT_TRUE(PlayGame(KESU_PROGRAM, folder, "    NTEST<Enter> EJ<Enter>E").exited(0));
    std::ofstream(folder.keys(), std::ios::binary) << "    LTEST<Enter>JJ<Enter> EJ<Enter>E";
    const fs::path lock = folder.game() / "test.lck";
    struct Planting {
        const char* what;
        std::function<void()> plant;
    };
    const Planting plants[] = {
        {"a link", [&] { fs::create_symlink(folder.game() / "elsewhere", lock); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }},
    };
    for (const Planting& p : plants)
        for (int t = 0; t < kTries / 2; ++t) {
            p.plant();
            const auto runs = RunTogether(folder.game(), {Headless(KESU_PROGRAM, folder.keys()),
                                                          Headless(KESU_PROGRAM, folder.keys())});
            for (const Outcome& r : runs)
                EXPECT_TRUE(r.ok()) << p.what << " " << r.waitStatus << " " << r.errors;
            const std::vector<int> years = ProtocolYears(folder.game() / "TEST.pkl");
            for (std::size_t i = 0; i < years.size(); ++i)
                ASSERT_EQ(years[i], years[0] + static_cast<int>(i)) << p.what << ", try " << t;
            EXPECT_FALSE(fs::exists(folder.game() / "elsewhere")) << p.what;
            EXPECT_FALSE(fs::exists(fs::symlink_status(lock))) << p.what;
        }
    // A folder cannot be taken away: the game is refused, its files kept.
    const std::string protocol = FileBytes(folder.game() / "TEST.pkl");
    const std::string savedGame = FileBytes(folder.game() / "TEST.spl");
    fs::create_directory(lock);
    for (const Outcome& r : RunTogether(folder.game(), {Headless(KESU_PROGRAM, folder.keys()),
                                                        Headless(KESU_PROGRAM, folder.keys())}))
        EXPECT_TRUE(r.ok()) << r.waitStatus << " " << r.errors;
    EXPECT_EQ(FileBytes(folder.game() / "TEST.pkl"), protocol);
    EXPECT_EQ(FileBytes(folder.game() / "TEST.spl"), savedGame);
    // kesu-sim, playing a plan or replaying the game's decisions, stops.
    const fs::path fixtures = testsupport::Fixture("golden");
    const std::string out = folder.game().string();
    const std::vector<std::string> runs[] = {
        {KESU_SIM_PROGRAM, "--dat", (fixtures / "KESU.DAT").string(), "--clock", "08:00:00.00",
         "--plan", (fixtures / "plan20.json").string(), "--years", "20", "--name", "TEST", "--out",
         out},
        {KESU_SIM_PROGRAM, "--replay", (folder.game() / "TEST.plan.json").string(), "--dat",
         (folder.game() / "KESU.DAT").string(), "--out", out},
    };
    for (const std::vector<std::string>& run : runs) {
        SCOPED_TRACE(run[1]);
        const Outcome sim = RunTogether(folder.game(), {run})[0];
        EXPECT_FALSE(sim.ok());
        EXPECT_NE(sim.errors.find("cannot lock the game"), std::string::npos) << sim.errors;
        EXPECT_EQ(FileBytes(folder.game() / "TEST.pkl"), protocol);
        EXPECT_EQ(FileBytes(folder.game() / "TEST.spl"), savedGame);
    }
}

// Three processes: the first player's lock file is removed under it, a
// second locks a new one; the first leaving removes nothing of it, and a
// third (kesu-sim) waits for the second before it writes the game.
TEST(StolenLock, TheFirstLeavingLeavesTheSecondsLockInPlace) {
    GameScratch folder;
    const fs::path lock = folder.game() / "game.lck";
    platform::FileLock first;
    ASSERT_TRUE(first.acquire(lock.string(), platform::FileLock::Wait::Never));
    ASSERT_EQ(::unlink(lock.c_str()), 0);
    int locked[2], release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t second = fork();
    if (second == 0) {
        platform::FileLock mine;
        const char ok = mine.acquire(lock.string(), platform::FileLock::Wait::Never) ? 'y' : 'n';
        (void)!::write(locked[1], &ok, 1);
        char go;
        (void)!::read(release[0], &go, 1);
        mine.release();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(locked[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    EXPECT_FALSE(first.stillHeld());
    first.release();
    EXPECT_TRUE(fs::exists(lock)) << "the second player's lock was removed";
    const fs::path fixtures = testsupport::Fixture("golden");
    Launch launch;
    launch.args = {KESU_SIM_PROGRAM,
                   "--dat",
                   (fixtures / "KESU.DAT").string(),
                   "--clock",
                   "08:00:00.00",
                   "--plan",
                   (fixtures / "plan20.json").string(),
                   "--years",
                   "20",
                   "--name",
                   "Game",
                   "--out",
                   folder.game().string()};
    launch.folder = folder.game();
    launch.errors = folder.errors();
    const pid_t third = Spawn(launch);
    EXPECT_TRUE(testsupport::AwaitLockWaiter(lock, kSeenWaitingWithin))
        << "the third never waited for the lock";
    int status = 0;
    EXPECT_EQ(waitpid(third, &status, WNOHANG), 0) << "the third did not wait for the second";
    EXPECT_FALSE(fs::exists(folder.game() / "Game.pkl"));
    (void)!::write(release[1], "g", 1);
    bool killed = false;
    EXPECT_TRUE(WIFEXITED(WaitFor(second, std::chrono::milliseconds(10000), killed)));
    status = WaitFor(third, std::chrono::milliseconds(60000), killed);
    EXPECT_TRUE(!killed && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << status << " " << FileBytes(folder.errors());
    EXPECT_TRUE(fs::exists(folder.game() / "Game.pkl"));
    EXPECT_FALSE(fs::exists(lock));
    for (int fd : {locked[0], locked[1], release[0], release[1]})
        ::close(fd);
}

} // namespace
} // namespace reliability
