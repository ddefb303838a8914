// Both programs started with --window on a private X server, played with
// keys and compared, screen by screen, with their headless runs.
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/png.h"
#include "platform/tests/tempdir.h"
#include "platform/window/tests/xsupport.h"

#include <gtest/gtest.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The headless run with the same keys, its screens in DIR/screens.
void runHeadless(const std::string& program, const std::string& dir, const std::string& keys) {
    testsupport::WriteBytes(dir + "/keys", keys);
    test::Child c = test::startChild(
        {program, "--headless", "--keys", "keys", "--screens", "screens"}, dir, dir + "/stderr");
    ASSERT_EQ(test::waitExit(c, 60s), std::optional<int>(97))
        << testsupport::FileBytes(dir + "/stderr");
}

// A text dump read back as a screen in the given colours, without a cursor.
TextConsole consoleOfDump(const std::string& path, int fg, int bg) {
    TextConsole console;
    console.setColours(fg, bg);
    console.clear();
    console.setCursorVisible(false);
    std::ifstream in(path);
    std::string line;
    for (int row = 1; row <= kConsoleRows && std::getline(in, line); ++row) {
        std::size_t pos = 0;
        for (int column = 1; column <= kConsoleColumns && pos < line.size(); ++column) {
            std::optional<char32_t> c = decodeUtf8(line, pos);
            if (!c) break;
            console.put(row, column, unicodeToCp437(*c).value_or('?'));
        }
    }
    return console;
}

// The text screen as expected, but for the cursor: at most one cell may
// differ, and only by a line over its two bottom pixel rows.
bool sameButCursor(const Picture& seen, const Picture& expected) {
    int cursors = 0;
    for (int cy = 0; cy < kConsoleRows; ++cy)
        for (int cx = 0; cx < kConsoleColumns; ++cx) {
            bool differs = false, cursorLike = true;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    int px = cx * 8 + x, py = cy * 8 + y;
                    if (seen.at(px, py) == expected.at(px, py)) continue;
                    differs = true;
                    if (y < 6 || seen.at(px, py) != seen.at(cx * 8, cy * 8 + 6)) cursorLike = false;
                }
            if (differs && (!cursorLike || ++cursors > 1)) return false;
        }
    return true;
}

class ProgramsInAWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!server_.start(why)) GTEST_SKIP() << "no X server for the window tests: " << why;
        fs::create_directory(headless_);
        fs::create_directory(window_);
    }

    test::XServer server_;
    test::TempDir dir_;
    std::string headless_ = dir_.path() + "/headless", window_ = dir_.path() + "/window";
};

TEST_F(ProgramsInAWindow, Morv5ScreensPrintKeyAndClosing) {
    runHeadless(MORV5_PROGRAM, headless_, "<Enter>");
    test::Child c = test::startChild({MORV5_PROGRAM, "--window"}, window_, window_ + "/stderr");
    std::optional<test::WindowId> w = test::findWindow("morv5", 20s);
    ASSERT_TRUE(w) << testsupport::FileBytes(window_ + "/stderr");
    for (const char* screen : {"00001", "00002"}) {
        SCOPED_TRACE(::testing::Message() << "screen " << screen);
        Picture expected;
        drawTextPicture(
            consoleOfDump(headless_ + "/screens/" + screen + ".txt", kTextYellow, kTextRed),
            expected);
        EXPECT_TRUE(test::waitForScreen(
            *w, kTextPictureWidth, kTextPictureHeight, false,
            [&](const Picture& p) { return sameButCursor(p, expected); }, 20s))
            << "screen " << screen;
        if (screen[4] == '1') {
            ASSERT_TRUE(test::focus(*w));
            ASSERT_TRUE(test::xdotool("key Return"));
        }
    }
    // The Print key: the text screen to the printer spool, as the headless screen reads.
    ASSERT_TRUE(test::xdotool("key Print"));
    std::string spool, expected = testsupport::FileBytes(headless_ + "/screens/00002.txt");
    for (int i = 0; i < 500 && spool.size() < expected.size(); ++i) {
        std::this_thread::sleep_for(10ms);
        spool = testsupport::FileBytes(window_ + "/printer.txt");
    }
    EXPECT_EQ(spool, expected);
    // Where the print went is told in the title, never on the screen.
    EXPECT_TRUE(test::waitForTitle(*w, "morv5 - Printed to printer.txt", 5s));
    // Closing the window ends the program at once and keeps what it wrote.
    test::requestClose(*w);
    EXPECT_EQ(test::waitExit(c, 10s), std::optional<int>(0));
    EXPECT_EQ(testsupport::FileBytes(window_ + "/stderr"), "window closed\n");
    EXPECT_EQ(testsupport::FileBytes(window_ + "/printer.txt"), expected);
}

class KesuInAWindow : public ProgramsInAWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(KesuInAWindow, GraphicsScreensAsHeadless) {
    bool integer = GetParam();
    for (const auto& e : fs::directory_iterator(KESU_DATA_DIR))
        if (e.path().filename().string().rfind("KESU.", 0) == 0)
            for (const std::string& to : {headless_, window_})
                fs::copy_file(e.path(), to + "/" + e.path().filename().string());
    runHeadless(KESU_PROGRAM, headless_, " ");
    std::vector<std::string> args{KESU_PROGRAM, "--window"};
    if (integer) args.push_back("--integer-scaling");
    test::Child c = test::startChild(args, window_, window_ + "/stderr");
    std::optional<test::WindowId> w = test::findWindow("kesu", 20s);
    ASSERT_TRUE(w) << testsupport::FileBytes(window_ + "/stderr");
    for (const char* screen : {"00001", "00002"}) {
        SCOPED_TRACE(::testing::Message() << "screen " << screen);
        std::optional<Framebuffer> frame = readScreenPng(headless_ + "/screens/" + screen + ".png");
        ASSERT_TRUE(frame) << screen;
        Picture expected;
        drawGraphicsPicture(*frame, expected);
        Picture last;
        EXPECT_TRUE(test::waitForScreen(
            *w, kScreenWidth, kScreenHeight, integer,
            [&](const Picture& p) { return p.pixels == expected.pixels; }, 20s, &last))
            << "screen " << screen;
        if (screen[4] == '1') {
            ASSERT_TRUE(test::focus(*w));
            ASSERT_TRUE(test::xdotool("key space"));
        }
    }
    test::requestClose(*w);
    EXPECT_EQ(test::waitExit(c, 10s), std::optional<int>(0));
}

// A print is told in the title for a few seconds; the picture stays as it was.
TEST_F(ProgramsInAWindow, KesuTellsInTheTitleWhereAPrintWent) {
    for (const auto& e : fs::directory_iterator(KESU_DATA_DIR))
        if (e.path().filename().string().rfind("KESU.", 0) == 0)
            for (const std::string& to : {headless_, window_})
                fs::copy_file(e.path(), to + "/" + e.path().filename().string());
    runHeadless(KESU_PROGRAM, headless_, "");
    std::optional<Framebuffer> frame = readScreenPng(headless_ + "/screens/00001.png");
    ASSERT_TRUE(frame);
    Picture expected;
    drawGraphicsPicture(*frame, expected);
    auto same = [&](const Picture& p) { return p.pixels == expected.pixels; };
    test::Child c = test::startChild({KESU_PROGRAM, "--window"}, window_, window_ + "/stderr");
    std::optional<test::WindowId> w = test::findWindow("kesu", 20s);
    ASSERT_TRUE(w) << testsupport::FileBytes(window_ + "/stderr");
    ASSERT_TRUE(test::waitForScreen(*w, kScreenWidth, kScreenHeight, false, same, 20s));
    ASSERT_TRUE(test::focus(*w));
    ASSERT_TRUE(test::xdotool("key Print"));
    EXPECT_TRUE(test::waitForTitle(*w, "kesu - Gedruckt in print-00001.png", 5s));
    // Timed from when the notice was seen: a screenshot on a loaded machine
    // may take much of the notice's time.
    const auto shown = std::chrono::steady_clock::now();
    EXPECT_TRUE(fs::exists(window_ + "/print-00001.png"));
    EXPECT_TRUE(test::waitForScreen(*w, kScreenWidth, kScreenHeight, false, same, 1s));
    EXPECT_TRUE(test::waitForTitle(*w, "kesu", 10s));
    EXPECT_GE(std::chrono::steady_clock::now() - shown, 2s)
        << "the notice went too soon to be read";
    test::requestClose(*w);
    EXPECT_EQ(test::waitExit(c, 10s), std::optional<int>(0));
}

// Waits up to 20 s for the protocol to hold `lines` lines.
bool protocolHas(const std::string& file, std::size_t lines) {
    for (int i = 0; i < 200; ++i) {
        if (testsupport::DosLines(testsupport::FileBytes(file)).size() == lines) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// Closing the window or an ending signal in the middle of a game saves it as
// the year menu's Ende does, without a question, then ends the program. One
// test each, so that they run side by side.
struct Ending {
    const char* name;
    int signal; // 0: the close button
    int status;
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class KesuClosedFromOutside : public ProgramsInAWindow,
                              public ::testing::WithParamInterface<Ending> {};

TEST_P(KesuClosedFromOutside, SavesTheGame) {
    const Ending how = GetParam();
    const std::string& dir = window_;
    for (const auto& e : fs::directory_iterator(KESU_DATA_DIR))
        if (e.path().filename().string().rfind("KESU.", 0) == 0)
            fs::copy_file(e.path(), dir + "/" + e.path().filename().string());
    test::Child c = test::startChild({KESU_PROGRAM, "--window"}, dir, dir + "/stderr");
    std::optional<test::WindowId> w = test::findWindow("kesu", 20s);
    ASSERT_TRUE(w) << testsupport::FileBytes(dir + "/stderr");
    ASSERT_TRUE(test::focus(*w));
    // The introduction, a new game, and one year run from the year menu.
    ASSERT_TRUE(test::xdotool("key space N d o r f Return"));
    ASSERT_TRUE(protocolHas(dir + "/dorf.pkl", 11));
    ASSERT_TRUE(test::xdotool("key J J Return"));
    ASSERT_TRUE(protocolHas(dir + "/dorf.pkl", 12));
    EXPECT_FALSE(fs::exists(dir + "/dorf.spl"));
    if (how.signal == 0)
        test::requestClose(*w);
    else
        kill(c.pid, how.signal);
    EXPECT_EQ(test::waitExit(c, 10s), std::optional<int>(how.status));
    std::vector<std::string> saved =
        testsupport::DosLines(testsupport::FileBytes(dir + "/dorf.spl"));
    ASSERT_EQ(saved.size(), 98u);
    EXPECT_EQ(saved[17], "              2") << "the year after the one run";
    EXPECT_EQ(saved[83], "FALSE");
    EXPECT_EQ(testsupport::DosLines(testsupport::FileBytes(dir + "/dorf.pkl")).size(), 12u);
    EXPECT_FALSE(fs::exists(dir + "/dorf.lck")) << "the game's lock stays behind";
}

INSTANTIATE_TEST_SUITE_P(Endings, KesuClosedFromOutside,
                         ::testing::Values(Ending{"CloseButton", 0, 0},
                                           Ending{"Sigterm", SIGTERM, 128 + SIGTERM},
                                           Ending{"Sighup", SIGHUP, 128 + SIGHUP},
                                           Ending{"Sigint", SIGINT, 128 + SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Scaling, KesuInAWindow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Integer" : "Free"; });

} // namespace
} // namespace platform
