// Outputs the user names on the command line: a slip in a name never costs an
// input, a device or a FIFO stays what it is and gets the bytes, and nothing
// is written through a link planted where a program makes its own files.
#include "tests/faults/game_run.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace reliability {
namespace {

namespace fs = std::filesystem;
using testsupport::FileBytes;
using testsupport::WriteBytes;

const std::string kProtocol = testsupport::DosText(
    {"Kopf", "", "", "", "", "", "", "", "", "Jahr ...",
     "       1      362      941       44       15       10        8   300000    30293"});

const std::string kPlan = "[{}]";

// Every entry of a folder: its type and, for a regular file, its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const std::string& name : testsupport::FileNames(folder)) {
        struct stat st {};
        ::lstat((folder / name).c_str(), &st);
        entries[name] = S_ISREG(st.st_mode)   ? "file:" + FileBytes(folder / name)
                        : S_ISLNK(st.st_mode) ? "link:" + fs::read_symlink(folder / name).string()
                                              : "mode:" + std::to_string(st.st_mode);
    }
    return entries;
}

struct Finished {
    int status;
    std::string output, errors;
};

Finished RunInFolder(const fs::path& folder, std::vector<std::string> args) {
    testsupport::Launch launch(std::move(args), folder, folder.parent_path() / "errors.txt",
                               folder.parent_path() / "output.txt");
    const int status = testsupport::RunAndWait(launch);
    return {status, FileBytes(folder.parent_path() / "output.txt"),
            FileBytes(folder.parent_path() / "errors.txt")};
}

class Outputs : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder());
        ASSERT_TRUE(WriteBytes(folder() / "A.pkl", kProtocol));
        ASSERT_TRUE(WriteBytes(folder() / "plan.json", kPlan));
        fs::copy_file(fs::path(KESU_DATA_DIR) / "KESU.DAT", folder() / "KESU.DAT");
    }
    fs::path folder() const { return scratch_ / "work"; }
    std::vector<std::string> SimArgs(const std::string& csv) const {
        return {KESU_SIM_PROGRAM, "--dat",   "KESU.DAT", "--clock", "08:00:00.00", "--plan",
                "plan.json",      "--years", "1",        "--name",  "B",           "--out",
                "games",          "--csv",   csv};
    }

  private:
    testsupport::ScratchFolder scratch_{"outputs"};
};

// A name that is an input, or would replace a game's file, or is the other
// output: refused, and the folder is as it was.
TEST_F(Outputs, ANameThatWouldCostAFileIsRefused) {
    fs::create_symlink("A.pkl", folder() / "page.html");
    const std::vector<std::vector<std::string>> refused = {
        {KESU_REPORT_PROGRAM, "--out", "page.html", "A.pkl"}, // a link to the input
        {KESU_REPORT_PROGRAM, "--csv", "./A.pkl", "."},       // an input found in a folder
        {KESU_REPORT_PROGRAM, "--out", "B.pkl", "A.pkl"},     // `--out *.pkl`
        {KESU_REPORT_PROGRAM, "--out", "class.zip", "A.pkl"},
        {KESU_REPORT_PROGRAM, "--out", "new.html", "--csv", "./new.html", "A.pkl"},
        {KESU_REPORT_PROGRAM, "--csv", "-", "A.pkl"}, // the page goes there already
        {KESU_REPORT_PROGRAM, "--out", ".", "A.pkl"},
        SimArgs("plan.json"),
        SimArgs("./KESU.DAT"),
        SimArgs("games/B.spl"),
        SimArgs("-"),
        {KESU_PROGRAM, "--headless", "--sound-log", "KESU.DAT"},
        {KESU_PROGRAM, "--headless", "--keys", "plan.json", "--sound-log", "./plan.json"},
    };
    const auto before = Snapshot(folder());
    for (const auto& args : refused) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const Finished run = RunInFolder(folder(), args);
        EXPECT_EQ(run.status, 2) << args[1] << " " << args[2] << " " << run.errors;
        EXPECT_NE(run.errors.find("refused"), std::string::npos) << run.errors;
        EXPECT_EQ(Snapshot(folder()), before) << args[1] << " " << args[2];
    }
}

TEST_F(Outputs, StandardOutputIsADash) {
    const Finished page = RunInFolder(folder(), {KESU_REPORT_PROGRAM, "--out", "-", "A.pkl"});
    EXPECT_EQ(page.status, 0) << page.errors;
    EXPECT_EQ(page.output.rfind("<!DOCTYPE html>", 0), 0u);
    const Finished csv =
        RunInFolder(folder(), {KESU_REPORT_PROGRAM, "--out", "page.html", "--csv", "-", "A.pkl"});
    EXPECT_EQ(csv.status, 0) << csv.errors;
    EXPECT_EQ(csv.output.rfind("Spiel,Jahr,", 0), 0u) << csv.output;
    EXPECT_EQ(FileBytes(folder() / "page.html").rfind("<!DOCTYPE html>", 0), 0u);
}

// A device made in the test's own folder (the system's /dev/null is never
// put at risk) takes the output and stays a device.
TEST_F(Outputs, ADeviceIsWrittenToAndStaysADevice) {
    const fs::path node = folder() / "null";
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "no device node can be made here (" << std::strerror(errno)
                     << "): needs root";
    for (const auto& args :
         {std::vector<std::string>{KESU_REPORT_PROGRAM, "--out", "null", "A.pkl"},
          {KESU_REPORT_PROGRAM, "--csv", "null", "A.pkl"},
          SimArgs("null")}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const Finished run = RunInFolder(folder(), args);
        EXPECT_EQ(run.status, 0) << args[0] << " " << args[2] << " " << run.errors;
        struct stat st {};
        ASSERT_EQ(::lstat(node.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << args[0] << " " << args[1];
    }
}

TEST_F(Outputs, AFifoGetsTheWholeOutputAndStaysAFifo) {
    const fs::path fifo = folder() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const auto& [args, begins] :
         {std::pair{std::vector<std::string>{KESU_REPORT_PROGRAM, "--out", "pipe", "A.pkl"},
                    "<!DOCTYPE html>"},
          std::pair{SimArgs("pipe"), "Spiel,Jahr,"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        std::string read;
        std::thread reader([&] {
            const int fd = ::open(fifo.c_str(), O_RDONLY);
            char buffer[4096];
            for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                read.append(buffer, static_cast<std::size_t>(n));
            if (fd >= 0) ::close(fd);
        });
        const Finished run = RunInFolder(folder(), args);
        // A program that never opened the FIFO must not leave the reader waiting.
        const int unblock = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (unblock >= 0) ::close(unblock);
        reader.join();
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(read.rfind(begins, 0), 0u) << read.substr(0, 100);
        struct stat st {};
        ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
}

// The files a program makes inside a folder it is given (--screens DIR) and
// a log the user names: a link planted there is replaced, its target kept.
TEST(NamedFiles, ScreenDumpsAndTheSoundLogNeverWriteThroughALink) {
    GameScratch folder;
    CopyData(folder.game());
    const fs::path screens = folder.game() / "screens";
    fs::create_directory(screens);
    ASSERT_TRUE(WriteBytes(folder.game() / "victim", "kept"));
    fs::create_symlink("../victim", screens / "00001.txt");
    fs::create_symlink("victim", folder.game() / "sound.log");
    PlayOptions how;
    how.options = {"--screens", "screens", "--sound-log", "sound.log"};
    const RunEnding end = PlayGame(KESU_PROGRAM, folder, "    NTEST<Enter> EJ<Enter>E", how);
    EXPECT_TRUE(end.exited(0)) << end.errors;
    EXPECT_EQ(FileBytes(folder.game() / "victim"), "kept");
    for (const fs::path& made : {screens / "00001.txt", folder.game() / "sound.log"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(made))) << made;
    EXPECT_FALSE(FileBytes(screens / "00001.txt").empty());
}

// What is no file, or larger than any real one (a sparse file of 3 GB), is
// refused at once with a message: no hang, no memory filled.
TEST(NamedFiles, InputsThatAreNoFilesOrTooLargeAreRefusedAtOnce) {
    GameScratch folder;
    CopyData(folder.game());
    const fs::path fixtures = testsupport::Fixture("golden");
    // Sparse: 3 GB that take no room on the disk.
    auto sparse = [](const fs::path& file) {
        fs::remove(file);
        return WriteBytes(file, "") && ::truncate(file.c_str(), off_t{3} << 30) == 0;
    };
    const fs::path big = folder.game() / "big";
    ASSERT_TRUE(sparse(big));
    ASSERT_TRUE(WriteBytes(folder.keys(), "    E"));
    const fs::path zero = folder.game() / "zero";
    const bool device = ::mknod(zero.c_str(), S_IFCHR | 0444, makedev(1, 5)) == 0;
    if (!device) std::cout << "no device node made (needs root): the device cases are skipped\n";
    const std::vector<std::string> kesu = {KESU_PROGRAM, "--headless", "--keys"};
    auto sim = [&](const std::string& dat, const std::string& plan) {
        return std::vector<std::string>{
            KESU_SIM_PROGRAM, "--dat", dat,      "--clock", "08:00:00.00", "--plan", plan,
            "--years",        "2",     "--name", "G",       "--out",       "out"};
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::vector<std::string> args;
        const char* message;
    };
    const fs::path text = folder.game() / "KESU.TXT";
    const std::string texts = FileBytes(text);
    auto restore = [&] { fs::remove(text), WriteBytes(text, texts); };
    const std::string keys = folder.keys().string(), plan = (fixtures / "plan20.json").string();
    std::vector<Case> cases = {
        {"a FIFO as KESU.TXT",
         [&] { fs::remove(text), ::mkfifo(text.c_str(), 0644); },
         {KESU_PROGRAM, "--headless", "--keys", keys},
         "Runtime error 5"},
        {"KESU.TXT of 3 GB",
         [&] { sparse(text); },
         {KESU_PROGRAM, "--headless", "--keys", keys},
         "Runtime error 106"},
        {"--dat of 3 GB", restore, sim("big", plan), "Runtime error 106"},
        {"--plan of 3 GB", [] {}, sim((fixtures / "KESU.DAT").string(), "big"),
         "cannot read the plan"},
        {"--keys of 3 GB",
         [] {},
         {KESU_PROGRAM, "--headless", "--keys", "big"},
         "larger than 16 MB"},
    };
    if (device) {
        cases.push_back({"--keys a device",
                         [] {},
                         {KESU_PROGRAM, "--headless", "--keys", "zero"},
                         "not a file or a pipe"});
        cases.push_back({"--dat a device", restore, sim("zero", plan), "Runtime error 5"});
    }
    for (const Case& c : cases) {
        c.prepare();
        testsupport::Launch launch(c.args, folder.game(), folder.errors());
        const int status = testsupport::RunAndWait(launch, std::chrono::seconds(20));
        EXPECT_NE(status, -1) << c.what << ": did not end";
        EXPECT_NE(status, 0) << c.what;
        EXPECT_NE(FileBytes(folder.errors()).find(c.message), std::string::npos)
            << c.what << ": " << FileBytes(folder.errors());
    }
}

// A file name on the command line reaches standard error quoted, as the
// contents of files do: an escape sequence in it cannot drive the terminal.
TEST(NamedFiles, NamesInMessagesAreQuoted) {
    GameScratch folder;
    const std::string name = "keys\x1b[2J\x07";
    const fs::path fixtures = testsupport::Fixture("golden");
    for (const auto& args :
         {std::vector<std::string>{KESU_PROGRAM, "--headless", "--keys", name},
          {KESU_SIM_PROGRAM, "--dat", (fixtures / "KESU.DAT").string(), "--clock", "08:00:00.00",
           "--plan", name, "--years", "1", "--name", "G", "--out", "out"},
          {KESU_SIM_PROGRAM, "--dat", name, "--clock", "08:00:00.00", "--plan",
           (fixtures / "plan20.json").string(), "--years", "1", "--name", "G", "--out", "out"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        testsupport::Launch launch(args, folder.game(), folder.errors());
        EXPECT_NE(testsupport::RunAndWait(launch), 0);
        const std::string errors = FileBytes(folder.errors());
        EXPECT_EQ(errors.find('\x1b'), std::string::npos) << errors;
        EXPECT_NE(errors.find("keys\\x1B[2J\\x07"), std::string::npos) << errors;
    }
}

} // namespace
} // namespace reliability
