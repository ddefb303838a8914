// The window frontend in this process, on a private X server: what it shows,
// the keys it delivers, the Print key, closing, sound.
#include "platform/frontends.h"
#include "platform/machine.h"
#include "platform/png.h"
#include "platform/tests/tempdir.h"
#include "platform/window/tests/xsupport.h"
#include "runtime/program_stop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

constexpr const char* kTitle = "window-test";

class WindowFrontendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!server_.start(why)) GTEST_SKIP() << "no X server for the window tests: " << why;
    }

    void open(std::vector<std::pair<std::string, std::string>> settings = {}) {
        FrontendOptions o;
        o.programName = kTitle;
        o.settings = std::move(settings);
        std::string whyNot;
        frontend_ = makeWindowFrontend(o, whyNot);
        ASSERT_TRUE(frontend_) << whyNot;
        MachineOptions m;
        m.printerSpool = dir_.path() + "/printer.txt";
        m.printScreenDirectory = dir_.path();
        machine_.emplace(*frontend_, m);
        machine_->present();
        std::optional<test::WindowId> w = test::findWindow(kTitle, 10s);
        ASSERT_TRUE(w) << "the window did not appear";
        window_ = *w;
    }
    void TearDown() override {
        machine_.reset();
        frontend_.reset();
    }

    // Keys typed so far, waiting up to 10 s for `count` of them.
    std::vector<std::uint8_t> readCodes(std::size_t count) {
        std::vector<std::uint8_t> codes;
        auto end = std::chrono::steady_clock::now() + 10s;
        while (codes.size() < count && std::chrono::steady_clock::now() < end) {
            if (machine_->keyPressed())
                codes.push_back(machine_->readKey());
            else
                std::this_thread::sleep_for(10ms);
        }
        return codes;
    }

    // Waits until the window shows `expected`, handling the window's events meanwhile.
    ::testing::AssertionResult shows(const Picture& expected, bool integer = false) {
        Picture last;
        bool ok = test::waitForScreen(
            window_, expected.width, expected.height, integer,
            [&](const Picture& p) { return p.pixels == expected.pixels; }, 10s, &last,
            [&] { frontend_->pollKeys(*machine_); });
        if (ok) return ::testing::AssertionSuccess();
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < expected.pixels.size(); ++i)
            wrong += last.pixels[i] != expected.pixels[i];
        return ::testing::AssertionFailure()
               << wrong << " of " << expected.pixels.size() << " pixels differ";
    }

    TempDir dir_;
    test::XServer server_;
    std::unique_ptr<Frontend> frontend_;
    std::optional<Machine> machine_;
    test::WindowId window_ = 0;
};

std::string numbers(const std::vector<std::uint8_t>& codes) {
    std::string s;
    for (std::uint8_t c : codes)
        s += std::to_string(c) + " ";
    return s;
}

void drawTestGraphics(Graphics& g) {
    for (int c = 0; c < 4; ++c) {
        g.setFillStyle(kSolidFill, c);
        g.bar(c * 80, 0, c * 80 + 79, 99);
    }
    g.setColor(kLightMagenta);
    g.line(0, 199, 319, 100);
    g.setColor(kWhite);
    g.outTextXY(8, 150,
                "Gr\x94\xe1"
                "e 0123");
    g.putPixel(319, 199, kLightCyan);
}

void drawTestText(TextConsole& c) {
    for (int fg = 0; fg < 16; ++fg) {
        c.setColours(fg, 15 - fg);
        c.locate(fg + 1, fg + 1);
        c.write("Text \xdb\xb0\xb2 \x84\x94\x81");
    }
    c.setColours(kTextYellow, kTextRed);
    c.locate(25, 70);
    c.write("row 25");
}

TEST_F(WindowFrontendTest, ShowsBothScreensExactlyAndAfterAResize) {
    open();
    machine_->enterText();
    drawTestText(machine_->console());
    machine_->present();
    Picture text;
    drawTextPicture(machine_->console(), text);
    EXPECT_TRUE(shows(text));

    machine_->enterGraphics();
    drawTestGraphics(machine_->graphics());
    machine_->present();
    Picture graphics;
    drawGraphicsPicture(machine_->graphics().frame(), graphics);
    EXPECT_TRUE(shows(graphics));

    // Wider than 4:3: black bars left and right, the picture redrawn between them.
    ASSERT_TRUE(test::xdotool("windowsize " + std::to_string(window_) + " 1100 600"));
    EXPECT_TRUE(shows(graphics));
    Picture shot = test::screenshot(window_);
    ASSERT_EQ(shot.width, 1100);
    Rect at = fitScreen(shot.width, shot.height, false);
    EXPECT_EQ(at, (Rect{150, 0, 800, 600}));
    for (int y = 0; y < shot.height; y += 50)
        EXPECT_EQ(shot.at(at.x - 1, y) | shot.at(0, y) | shot.at(at.x + at.w, y), 0xFF000000u);
}

// The default stays small: no GL stack is loaded to scale the picture.
TEST_F(WindowFrontendTest, DefaultRendererLoadsNoGl) {
    open();
    machine_->enterGraphics();
    drawTestGraphics(machine_->graphics());
    machine_->present();
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        EXPECT_EQ(line.find("libGL"), std::string::npos) << line;
        EXPECT_EQ(line.find("_dri.so"), std::string::npos) << line;
    }
}

TEST_F(WindowFrontendTest, IntegerScalingGivesWholePixels) {
    open({{"--integer-scaling", ""}});
    machine_->enterGraphics();
    drawTestGraphics(machine_->graphics());
    machine_->present();
    Picture graphics;
    drawGraphicsPicture(machine_->graphics().frame(), graphics);
    EXPECT_TRUE(shows(graphics, true));
    // 960 x 720: 2 x 2 window pixels a screen pixel; the first bar is black,
    // the second (colour 1) starts at screen x 80, that is 160 + 2 x 80.
    Picture shot = test::screenshot(window_);
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 720);
    EXPECT_EQ(shot.at(319, 200), 0xFF000000u);
    EXPECT_EQ(shot.at(320, 200), 0xFF55FFFFu);
    EXPECT_EQ(shot.at(320, 159), 0xFF000000u); // the bar above
}

TEST_F(WindowFrontendTest, KeysArriveAsTheOldCodes) {
    open();
    ASSERT_TRUE(test::focus(window_));
    ASSERT_TRUE(test::xdotool("key Return BackSpace Tab Escape Delete Up Down Left Right Home "
                              "End Prior Next Insert F1 F10 shift+F1 ctrl+F1 alt+F1 "
                              "shift+Tab ctrl+a ctrl+Left KP_Delete KP_Up a shift+a"));
    ASSERT_TRUE(test::run({"setxkbmap", "de"}, 20s));
    ASSERT_TRUE(test::xdotool("type äöüÄÖÜß?"));
    std::vector<std::uint8_t> expected = {
        13, 8,   9,  27, 127, 0,  72,  0,   80,  0,   75,  0,   77,  0,   71,  0,  79, 0,
        73, 0,   81, 0,  82,  0,  59,  0,   68,  0,   84,  0,   94,  0,   104, 0,  15, 1,
        0,  115, 0,  83, 0,   72, 'a', 'A', 132, 148, 129, 142, 153, 154, 225, '?'};
    EXPECT_EQ(numbers(readCodes(expected.size())), numbers(expected));
}

TEST_F(WindowFrontendTest, PrintKeyPrintsTheScreenWithoutAKey) {
    open();
    ASSERT_TRUE(test::focus(window_));
    machine_->console().write("PRINTED");
    machine_->present();
    ASSERT_TRUE(test::xdotool("key Print"));
    std::string spool;
    for (int i = 0; i < 500 && spool.empty(); ++i) {
        machine_->keyPressed();
        std::this_thread::sleep_for(10ms);
        spool = testsupport::FileBytes(dir_.path() + "/printer.txt");
    }
    std::string expected = "PRINTED" + std::string(73, ' ') + "\n";
    for (int r = 2; r <= 25; ++r)
        expected += std::string(80, ' ') + "\n";
    EXPECT_EQ(spool, expected);

    machine_->enterGraphics();
    drawTestGraphics(machine_->graphics());
    machine_->present();
    ASSERT_TRUE(test::xdotool("key F12")); // as in a terminal
    for (int i = 0; i < 500 && machine_->printedPictures().empty(); ++i) {
        machine_->keyPressed();
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(machine_->printedPictures().size(), 1u);
    std::optional<Framebuffer> printed = readScreenPng(machine_->printedPictures()[0]);
    ASSERT_TRUE(printed);
    EXPECT_TRUE(*printed == machine_->graphics().frame());
    EXPECT_FALSE(machine_->keyPressed()); // the Print key is no key of the program's
}

// Full screen is the window manager's to grant; the window asks for it.
TEST_F(WindowFrontendTest, FullscreenKeysAskForTheWholeScreenAndBack) {
    open();
    test::watchWindowManagerRequests();
    ASSERT_TRUE(test::focus(window_));
    std::vector<long> expected;
    for (const char* key : {"F11", "F11", "alt+Return", "alt+Return"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(test::xdotool(std::string("key ") + key));
        expected.push_back(expected.size() % 2 == 0 ? 1 : 0);
        for (int i = 0; i < 300 && test::fullscreenRequests().size() < expected.size(); ++i) {
            machine_->keyPressed();
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(test::fullscreenRequests(), expected) << key;
    }
    EXPECT_FALSE(machine_->keyPressed()); // no code from either key
}

// Closing the window, and the signals of logging out or Ctrl+C in the
// terminal that started it, end the program as a close request that unwinds,
// so that the program can save first.
TEST_F(WindowFrontendTest, ClosingTheWindowStopsTheProgram) {
    struct How {
        int signal; // 0: the window's close button
        int status;
        const char* message;
    };
    for (How how : {How{0, 0, "window closed"}, How{SIGTERM, 143, ""}, How{SIGINT, 130, ""},
                    How{SIGHUP, 129, ""}}) {
        SCOPED_TRACE(::testing::Message() << "signal " << how.signal);
        open();
        if (how.signal == 0)
            test::requestClose(window_);
        else
            std::raise(how.signal);
        try {
            machine_->readKey();
            ADD_FAILURE() << how.signal << ": a key was read from a closed window";
        } catch (const runtime::CloseRequest& stop) {
            EXPECT_EQ(stop.status(), how.status) << how.signal;
            EXPECT_EQ(stop.signal(), how.signal);
            EXPECT_STREQ(stop.what(), how.message) << how.signal;
        }
        TearDown();
    }
}

// The speaker through SDL's disk driver, which writes the samples it plays.
TEST_F(WindowFrontendTest, BellAndNotesAreSquareWavesOneAfterAnother) {
    std::string audio = dir_.path() + "/audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
    open();
    machine_->bell();
    machine_->playNote(441, 18);
    Nanoseconds before = machine_->now();
    EXPECT_EQ(machine_->queuedNotes(), 1);
    EXPECT_LT(machine_->now() - before, 100'000'000); // the program goes on at once
    machine_->delay(1700);
    machine_.reset();
    frontend_.reset(); // closes the device and the file
    std::ifstream in(audio, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 100000u) << "no samples written";
    std::vector<std::int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    // Runs of sound and of silence: [leading silence], bell, pause, note, silence.
    std::vector<std::pair<bool, std::size_t>> runs;
    std::vector<int> flips;
    for (std::size_t i = 0; i < s.size(); ++i) {
        bool sound = s[i] != 0;
        if (runs.empty() || runs.back().first != sound)
            runs.push_back({sound, 0}), flips.push_back(0);
        ++runs.back().second;
        if (sound && i > 0 && s[i - 1] != 0 && (s[i] > 0) != (s[i - 1] > 0)) ++flips.back();
        if (sound) {
            EXPECT_EQ(std::abs(s[i]), 6000) << i;
        }
    }
    if (!runs.empty() && !runs.front().first) runs.erase(runs.begin()), flips.erase(flips.begin());
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0], (std::pair<bool, std::size_t>{true, 8820}));  // 0.2 s
    EXPECT_EQ(runs[1], (std::pair<bool, std::size_t>{false, 2205})); // 0.05 s
    // 18 ticks are 18 x 65536 / 1193180 s = 0.98865 s, 43600 samples.
    EXPECT_EQ(runs[2], (std::pair<bool, std::size_t>{true, 43600}));
    // 896 Hz for 0.2 s: 358.4 half periods; 441 Hz for 0.98865 s: 872.0.
    EXPECT_NEAR(flips[0], 358, 1);
    EXPECT_NEAR(flips[2], 871, 1);
}

TEST_F(WindowFrontendTest, NoAudioDeviceIsSilence) {
    // A sound library that cannot find the device says so at length; none of it shows.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "no-such-device", 1);
    open();
    testing::internal::CaptureStderr();
    machine_->bell();
    machine_->playNote(440, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    machine_->delay(50);
    EXPECT_EQ(machine_->queuedNotes(), 1); // the queue keeps its time all the same
    machine_->delay(150);
    EXPECT_EQ(machine_->queuedNotes(), 0);
}

} // namespace
} // namespace platform
