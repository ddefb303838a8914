#include "platform/safe_file.h"

#include "tempdir.h"
#include "tests/support/await.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using testsupport::WriteBytes;

// Names planted in the folder by another user before the game writes.
struct Planted {
    const char* what;
    void (*plant)(); // makes "game.spl" or names beside it
};

void plantLinkAsFile() {
    fs::create_symlink("victim.txt", "game.spl");
}
// Names a guessing user would plant beside the file; the temporary the writer
// draws itself is planted in ATemporaryNameThatIsTakenIsLeftAlone.
void plantLinksAsTemporaries() {
    fs::create_symlink("victim.txt", "game.spl.new");
    fs::create_directory("game.spl.tmp");
}

TEST(SafeFile, ReplacingNeverWritesThroughAPlantedName) {
    for (const Planted& p :
         {Planted{"a link as the file", plantLinkAsFile},
          Planted{"a link and a folder under guessed temporary names", plantLinksAsTemporaries}}) {
        SCOPED_TRACE(p.what);
        TempDir dir;
        WriteBytes("victim.txt", "someone else's file");
        p.plant();
        ASSERT_EQ(replaceFile("game.spl", "new game\r\n"), 0);
        EXPECT_EQ(testsupport::FileBytes("victim.txt"), "someone else's file");
        EXPECT_FALSE(fs::is_symlink("game.spl"));
        EXPECT_EQ(testsupport::FileBytes("game.spl"), "new game\r\n");
        struct stat st {};
        ASSERT_EQ(stat("game.spl", &st), 0);
        EXPECT_EQ(
            st.st_mode & 0777, 0644 & ~[] {
                mode_t m = umask(0);
                umask(m);
                return m;
            }());
        // Only the file itself and what was planted remain: no temporary is left.
        int entries = 0;
        for (const auto& e : fs::directory_iterator(".")) {
            (void)e;
            ++entries;
        }
        EXPECT_EQ(entries, p.plant == plantLinkAsFile ? 2 : 4);
    }
}

// The name the writer tries next for `file`: the one after a name drawn now.
std::string nextTemporaryName(const std::string& file) {
    std::string name = temporaryName(file);
    const std::size_t counter = name.size() - 4;
    const unsigned next = (std::stoul(name.substr(counter), nullptr, 16) + 1) & 0xffffU;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04x", next);
    return name.replace(counter, 4, digits);
}

// Another user plants a name at the very temporary the writer draws: it is
// neither written through nor over, and the writer draws another.
TEST(SafeFile, ATemporaryNameThatIsTakenIsLeftAlone) {
    struct Case {
        const char* what;
        bool link;
    };
    for (const Case& c : {Case{"a link to another file", true}, Case{"another file", false}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteBytes("victim.txt", "someone else's file");
        const std::string temporary = nextTemporaryName("game.spl");
        if (c.link)
            fs::create_symlink("victim.txt", temporary);
        else
            WriteBytes(temporary, "someone else's temporary");
        ASSERT_EQ(replaceFile("game.spl", "new game\r\n"), 0);
        EXPECT_EQ(testsupport::FileBytes("victim.txt"), "someone else's file");
        EXPECT_EQ(fs::is_symlink(temporary), c.link);
        EXPECT_EQ(testsupport::FileBytes(temporary),
                  c.link ? "someone else's file" : "someone else's temporary");
        EXPECT_FALSE(fs::is_symlink("game.spl"));
        EXPECT_EQ(testsupport::FileBytes("game.spl"), "new game\r\n");
    }
}

TEST(SafeFile, AFailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    WriteBytes("old.txt", "old");
    fs::create_directory("folder.spl"); // rename cannot put a file over a folder
    EXPECT_NE(replaceFile("folder.spl", "new"), 0);
    ASSERT_EQ(replaceFile("old.txt", "new"), 0);
    EXPECT_EQ(testsupport::FileBytes("old.txt"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

TEST(SafeFile, LinksAndSpecialFilesAreRefusedNotFollowed) {
    TempDir dir;
    WriteBytes("victim.txt", "untouched");
    fs::create_symlink("victim.txt", "link.pkl");
    fs::create_symlink("/dev/zero", "zero.spl");
    ASSERT_EQ(mkfifo("fifo.pkl", 0644), 0);
    fs::create_directory("folder.pkl");
    for (const char* name : {"link.pkl", "zero.spl", "fifo.pkl", "folder.pkl"}) {
        SCOPED_TRACE(name);
        std::string bytes = "before";
        // A FIFO would block the open of a plain reader or writer for ever.
        EXPECT_EQ(platform::readFile(name, bytes), EACCES);
        EXPECT_EQ(appendToFile(name, "line\r\n"), EACCES);
        EXPECT_EQ(openForAppending(name), -1);
        EXPECT_EQ(errno, EACCES);
    }
    EXPECT_EQ(testsupport::FileBytes("victim.txt"), "untouched");
    EXPECT_EQ(appendToFile("missing.pkl", "x"), ENOENT);
}

TEST(SafeFile, ReadsAreCapped) {
    TempDir dir;
    WriteBytes("small.spl", std::string(100, 'x'));
    {
        // Sparse: 8 GB that take no room on the disk.
        const int fd = ::open("huge.spl", O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 8LL << 30), 0);
        ::close(fd);
    }
    std::string bytes;
    EXPECT_EQ(platform::readFile("small.spl", bytes, 100), 0);
    EXPECT_EQ(bytes.size(), 100u);
    EXPECT_EQ(platform::readFile("small.spl", bytes, 99), EFBIG);
    EXPECT_EQ(platform::readFile("huge.spl", bytes), EFBIG);
}

TEST(SafeFile, AppendsWholeLines) {
    TempDir dir;
    WriteBytes("game.pkl", "head\r\n");
    ASSERT_EQ(appendToFile("game.pkl", "year 1\r\n"), 0);
    const int fd = openForAppending("printer.txt");
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(writeAll(fd, "line\n"));
    ::close(fd);
    EXPECT_EQ(testsupport::FileBytes("game.pkl"), "head\r\nyear 1\r\n");
    EXPECT_EQ(testsupport::FileBytes("printer.txt"), "line\n");
}

TEST(SafeFile, ALockIsHeldAgainstOthersAndGoneOnRelease) {
    TempDir dir;
    FileLock first, second;
    ASSERT_TRUE(first.acquire("game.lck", FileLock::Wait::Never));
    EXPECT_FALSE(second.acquire("game.lck", FileLock::Wait::Never));
    EXPECT_EQ(errno, EWOULDBLOCK);
    first.release();
    EXPECT_FALSE(fs::exists("game.lck"));
    EXPECT_TRUE(second.acquire("game.lck", FileLock::Wait::Never));
    // A planted link is no lock file: nothing is created through it, and the
    // lock is made anew in its place.
    second.release();
    fs::create_symlink("elsewhere", "other.lck");
    EXPECT_TRUE(first.acquire("other.lck", FileLock::Wait::Never));
    EXPECT_FALSE(fs::exists("elsewhere"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("other.lck")));
}

// Whatever is planted at a lock's name, it never leaves the game unlocked:
// what no game makes goes and the lock is made anew; what may be another's
// (a folder, a file that may not be read) counts as taken.
TEST(SafeFile, APlantedLockNameNeverTurnsTheLockOff) {
    TempDir dir;
    struct Case {
        const char* what;
        std::function<bool()> plant;
        bool locked;
    };
    const Case cases[] = {
        {"a link to nothing", [] { return ::symlink("nowhere", "game.lck") == 0; }, true},
        {"a link to a file",
         [] { return WriteBytes("file", "x") && ::symlink("file", "game.lck") == 0; }, true},
        {"a FIFO", [] { return ::mkfifo("game.lck", 0644) == 0; }, true},
        {"a device (as root)",
         [] { return ::mknod("game.lck", S_IFCHR | 0644, makedev(1, 3)) == 0; }, true},
        {"a folder", [] { return ::mkdir("game.lck", 0755) == 0; }, false},
    };
    for (const Case& c : cases) {
        fs::remove_all("game.lck");
        if (!c.plant()) {
            std::cout << "not planted here (needs root?): " << c.what << "\n";
            continue;
        }
        FileLock lock, other;
        EXPECT_EQ(lock.acquire("game.lck", FileLock::Wait::Never), c.locked) << c.what;
        if (c.locked) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("game.lck"))) << c.what;
            EXPECT_FALSE(other.acquire("game.lck", FileLock::Wait::Never)) << c.what;
            EXPECT_EQ(errno, EWOULDBLOCK) << c.what;
        } else {
            EXPECT_EQ(errno, kLockNameTaken) << c.what;
        }
    }
    fs::remove_all("game.lck");
    EXPECT_EQ(testsupport::FileBytes("file"), "x");
}

// A lock file someone removed lets another player lock a new one: the first
// then knows that it holds the game no longer, and leaving removes nothing
// of the other's.
TEST(SafeFile, AStolenLockIsKnownAndTheOtherLockStays) {
    TempDir dir;
    FileLock first, second;
    ASSERT_TRUE(first.acquire("game.lck", FileLock::Wait::Never));
    EXPECT_TRUE(first.stillHeld());
    ASSERT_EQ(::unlink("game.lck"), 0);
    EXPECT_FALSE(first.stillHeld());
    ASSERT_TRUE(second.acquire("game.lck", FileLock::Wait::Never));
    first.release();
    EXPECT_TRUE(fs::exists("game.lck"));
    EXPECT_TRUE(second.stillHeld());
    FileLock third;
    EXPECT_FALSE(third.acquire("game.lck", FileLock::Wait::Never));
    second.release();
    EXPECT_FALSE(fs::exists("game.lck"));
}

// A game waits for the lock while its holder leaves and removes the lock file:
// the waiter's lock must be on the lock file that others find, not on the
// removed one, or a third player would take the game as well.
TEST(SafeFile, ALockWaitedForHoldsOnTheFileThatRemains) {
    TempDir dir;
    FileLock first;
    ASSERT_TRUE(first.acquire("game.lck", FileLock::Wait::Never));
    struct stat st {};
    ASSERT_EQ(::stat("game.lck", &st), 0);
    FileLock second;
    bool waited = false;
    std::thread waiter([&] { waited = second.acquire("game.lck", FileLock::Wait::UntilFree); });
    EXPECT_TRUE(testsupport::AwaitLockWaiter("game.lck", std::chrono::seconds(20)))
        << "the second never waited for the lock";
    first.release();
    waiter.join();
    ASSERT_TRUE(waited);
    EXPECT_TRUE(fs::exists("game.lck"));
    FileLock third;
    EXPECT_FALSE(third.acquire("game.lck", FileLock::Wait::Never));
}

void onTimer(int) {}

// Waiting for a lock another program holds, with a signal arriving every few
// milliseconds (a resize, a timer): the wait goes on instead of failing with EINTR.
TEST(SafeFile, AnInterruptedWaitForALockGoesOn) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        FileLock lock;
        const bool held = lock.acquire("game.lck", FileLock::Wait::Never);
        char c = held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        // Given back only once the other waits, and after some of its interruptions.
        const bool waited = testsupport::AwaitLockWaiter("game.lck", std::chrono::seconds(20));
        ::usleep(100000);
        _exit(waited ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    struct sigaction sa {};
    struct sigaction old {};
    sa.sa_handler = onTimer; // no SA_RESTART: every blocking call is interrupted
    sigaction(SIGALRM, &sa, &old);
    const itimerval every5ms{{0, 5000}, {0, 5000}}, off{};
    setitimer(ITIMER_REAL, &every5ms, nullptr);
    FileLock lock;
    const bool acquired = lock.acquire("game.lck", FileLock::Wait::UntilFree);
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &old, nullptr);
    int status = 0;
    const int error = errno;
    waitpid(holder, &status, 0);
    EXPECT_TRUE(acquired) << std::strerror(error);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder never saw a wait";
    ::close(ready[0]);
    ::close(ready[1]);
}

// A key script that arrives slowly through a pipe while signals come every
// few milliseconds: the open and the reads go on instead of failing with EINTR.
TEST(SafeFile, InterruptedReadsOfAPipeGoOn) {
    TempDir dir;
    ASSERT_EQ(mkfifo("keys", 0644), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        ::usleep(100000);
        std::FILE* out = std::fopen("keys", "wb");
        std::fputs("12\r\n", out);
        std::fflush(out);
        ::usleep(100000);
        std::fputs("34\r\n", out);
        std::fclose(out);
        _exit(0);
    }
    struct sigaction sa {};
    struct sigaction old {};
    sa.sa_handler = onTimer; // no SA_RESTART
    sigaction(SIGALRM, &sa, &old);
    const itimerval every5ms{{0, 5000}, {0, 5000}}, off{};
    setitimer(ITIMER_REAL, &every5ms, nullptr);
    std::string bytes;
    const int err = readNamedInput("keys", bytes, 1024, true);
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &old, nullptr);
    // A reader that gave up leaves the writer waiting for one.
    ::kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(bytes, "12\r\n34\r\n");
}

} // namespace
} // namespace platform
