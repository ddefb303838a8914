// Two players who find the same planted link at a game's lock name race to
// remove it and make the lock. The race is decided in the moment between one
// player's open, which fails on the link, and its look at what stands there;
// this program is linked with --wrap=lstat, so the other player's move is
// made exactly then, every time.
#include "platform/safe_file.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The other player's move, made before the next lstat and then forgotten.
std::function<void()> beforeNextLook;

} // namespace

extern "C" int __real_lstat(const char* path, struct stat* st);

extern "C" int __wrap_lstat(const char* path, struct stat* st) {
    if (beforeNextLook) {
        const std::function<void()> move = std::move(beforeNextLook);
        beforeNextLook = nullptr;
        move();
    }
    return __real_lstat(path, st);
}

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// What the other player did between this player's open and its look, and
// what this player must then make of the lock.
TEST(LockRace, APlayerWhoseLinkWasTakenAwayLooksAgain) {
    TempDir dir;
    FileLock other;
    struct Case {
        const char* what;
        std::function<void()> move;
        bool locked;
        int error; // when not locked
    };
    const Case cases[] = {
        // Played unlocked beside the other, both would write the same years.
        {"removed the link", [] { ::unlink("game.lck"); }, true, 0},
        // The game is in use, not refused as a name that is taken.
        {"removed the link and locked the game",
         [&] {
             ::unlink("game.lck");
             ASSERT_TRUE(other.acquire("game.lck", FileLock::Wait::Never));
         },
         false, EWOULDBLOCK},
        // A folder is never removed: the game is refused, not played unlocked.
        {"put a folder in its place",
         [] {
             ::unlink("game.lck");
             ::mkdir("game.lck", 0755);
         },
         false, kLockNameTaken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        other.release();
        fs::remove_all("game.lck");
        ASSERT_EQ(::symlink("elsewhere", "game.lck"), 0);
        bool moved = false;
        beforeNextLook = [&] {
            moved = true;
            c.move();
        };
        FileLock lock;
        const bool locked = lock.acquire("game.lck", FileLock::Wait::Never);
        const int error = errno;
        beforeNextLook = nullptr;
        ASSERT_TRUE(moved) << "the lock never looked at the name after its open";
        EXPECT_EQ(locked, c.locked) << std::strerror(error);
        if (locked) {
            EXPECT_TRUE(lock.stillHeld());
            FileLock third;
            EXPECT_FALSE(third.acquire("game.lck", FileLock::Wait::Never));
            EXPECT_EQ(errno, EWOULDBLOCK);
        } else {
            EXPECT_EQ(error, c.error) << std::strerror(error);
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status("elsewhere")));
    }
    other.release();
    fs::remove_all("game.lck");
}

// Where no lock file can be made at all the caller is told why, after looking
// again as for a name that went: a read-only folder is no taken name.
TEST(LockRace, AFolderWhereNoLockCanBeMadeSaysWhy) {
    TempDir dir;
    ASSERT_EQ(::mkdir("folder", 0755), 0);
    if (::mount("tmpfs", "folder", "tmpfs", MS_RDONLY, "size=16k") != 0)
        GTEST_SKIP() << "no read-only folder can be mounted here (needs root)";
    FileLock lock;
    const bool locked = lock.acquire("folder/game.lck", FileLock::Wait::Never);
    const int error = errno;
    ::umount2("folder", MNT_DETACH);
    EXPECT_FALSE(locked);
    EXPECT_EQ(error, EROFS) << std::strerror(error);
}

} // namespace
} // namespace platform
