// The machine over the headless frontend: keys, virtual time, notes, dumps,
// print-screen.
#include "platform/machine.h"

#include "platform/headless.h"
#include "platform/png.h"
#include "runtime/program_stop.h"
#include "tempdir.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using test::TempDir;
using testsupport::FileBytes;

TEST(Machine, KeysComeFromTheScriptAndExhaustionStops) {
    HeadlessFrontend frontend(parseKeyScript("a<F1>"));
    Machine m(frontend);
    EXPECT_EQ(m.readKey(), 'a');
    // Asking whether a key waits does not consume it: both codes of F1 are still read afterwards.
    EXPECT_TRUE(m.keyPressed());
    EXPECT_EQ(m.readKey(), 0);
    EXPECT_EQ(m.readKey(), 59);
    EXPECT_FALSE(m.keyPressed());
    try {
        // No further key can ever arrive, so the read ends the program with its own status instead
        // of waiting.
        m.readKey();
        FAIL() << "no stop";
    } catch (const runtime::ProgramStop& stop) {
        EXPECT_EQ(stop.status(), 97);
        EXPECT_STREQ(stop.what(), "key script exhausted");
    }
}

TEST(Machine, VirtualTimeMovesOnlyByDelaysAndNotes) {
    // The clock starts half a second before midnight, so that the delay below carries it into the
    // next day.
    HeadlessFrontend frontend(parseKeyScript("x"), {}, TimeOfDay{23, 59, 59, 50});
    Machine m(frontend);
    m.readKey();
    EXPECT_EQ(m.now(), 0);
    m.delay(2000);
    EXPECT_EQ(m.now(), 2'000'000'000);
    EXPECT_EQ(m.clockTime(), (TimeOfDay{0, 0, 1, 50})); // past midnight
    // 1.5 times 18.2 is 27.3, and the fraction is dropped.
    EXPECT_EQ(m.ticksSinceMidnight(), 27);              // 1.5 s at 18.2 Hz
}

// Notes are queued and sound in virtual time, so playNote returns at once until 32 are waiting.
// The 33rd has to wait for a free place, which moves the clock on by the first note's two ticks.
TEST(Machine, NoteQueueHoldsThirtyTwoNotes) {
    TempDir dir;
    HeadlessFrontend frontend({});
    MachineOptions options;
    options.soundLog = "sound.log";
    Machine m(frontend, options);
    for (int i = 0; i < 32; ++i)
        m.playNote(440, 2);
    EXPECT_EQ(m.now(), 0); // queued without waiting
    EXPECT_EQ(m.queuedNotes(), 32);
    m.playNote(880, 3); // waits until the first note has sounded
    EXPECT_EQ(m.now(), ticksToNanoseconds(2));
    EXPECT_EQ(m.queuedNotes(), 32);
    m.bell();
    // Longer than all that is queued: 31 notes of 2 ticks and one of 3 make 65 ticks, about 3.6
    // seconds.
    m.delay(10000);
    EXPECT_EQ(m.queuedNotes(), 0);
    std::string expected;
    for (int i = 0; i < 32; ++i)
        expected += "440 2\n";
    // The log keeps the order of the calls, with the bell on a line of its own after the notes
    // queued before it.
    expected += "880 3\nbell\n";
    EXPECT_EQ(FileBytes("sound.log"), expected);
}

TEST(Machine, ScreenDumpsAtKeyWaitsSnapsAndTheEnd) {
    TempDir dir;
    HeadlessFrontend frontend(parseKeyScript("a<Snap>b"), "screens");
    Machine m(frontend);
    m.console().write("Hallo \x84");
    m.readKey(); // dump 1: text screen
    m.enterGraphics();
    m.graphics().outTextXY(0, 0, "Hi");
    m.readKey();        // dump 2 (<Snap>), dump 3 (the wait)
    frontend.finish(m); // dump 4
    // Seven characters and 73 spaces fill the 80 columns. The console took the umlaut as code page
    // byte 0x84, and the dump writes it as UTF-8.
    std::string line1 = "Hallo \u00E4" + std::string(73, ' ') + "\n";
    std::string blank80 = std::string(80, ' ') + "\n";
    std::string text1 = line1;
    for (int i = 0; i < 24; ++i)
        text1 += blank80;
    EXPECT_EQ(FileBytes("screens/00001.txt"), text1);
    EXPECT_FALSE(std::filesystem::exists("screens/00001.png"));
    // In graphics the dump has 25 rows of 40 characters, since a glyph is 8 pixels wide on a
    // screen of 320. The text drawn with outTextXY appears in it as characters.
    std::string text2 = "Hi" + std::string(38, ' ') + "\n";
    for (int i = 0; i < 24; ++i)
        text2 += std::string(40, ' ') + "\n";
    // Nothing is drawn between these three dumps, so they must all be alike. The picture is
    // decoded again and compared pixel for pixel with the frame.
    for (const char* n : {"screens/00002", "screens/00003", "screens/00004"}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(FileBytes(std::string(n) + ".txt"), text2) << n;
        auto png = readScreenPng(std::string(n) + ".png");
        ASSERT_TRUE(png) << n;
        EXPECT_EQ(*png, m.graphics().frame());
    }
    EXPECT_FALSE(std::filesystem::exists("screens/00005.txt"));
}

TEST(Machine, PrintScreenWritesPicturesOrSpoolsText) {
    TempDir dir;
    HeadlessFrontend frontend(parseKeyScript("<PrtSc>x"));
    Machine m(frontend);
    m.console().put(1, 1, 178);
    m.console().put(25, 80, 'z');
    // The print is made inside readKey, on the way to the x that the call is waiting for.
    m.readKey(); // <PrtSc> of the text screen
    std::string spool = FileBytes("printer.txt");
    std::string expected = "\u2593" + std::string(79, ' ') + "\n";
    // With the first row above and the last below, these 23 blank ones make up the 25 lines of the
    // spool.
    for (int i = 0; i < 23; ++i)
        expected += std::string(80, ' ') + "\n";
    expected += std::string(79, ' ') + "z\n";
    EXPECT_EQ(spool, expected);

    m.enterGraphics();
    m.graphics().putPixel(5, 5, 2);
    // The name is already taken, so numbering must go on at 2 and leave this file's bytes
    // untouched.
    testsupport::WriteBytes("print-00001.png", "someone else's");
    m.saveScreenPrint();
    m.saveScreenPrint();
    EXPECT_EQ(FileBytes("print-00001.png"), "someone else's");
    EXPECT_EQ(m.printedPictures(),
              (std::vector<std::string>{"print-00002.png", "print-00003.png"}));
    auto png = readScreenPng("print-00003.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->at(5, 5), 2);
}

// A frontend that keeps the notices it is given.
struct NoticedFrontend : HeadlessFrontend {
    using HeadlessFrontend::HeadlessFrontend;
    // Kept in order of arrival, so that a test can compare the whole sequence, count included.
    void notice(const std::string& text) override { notices.push_back(text); }
    std::vector<std::string> notices;
};

TEST(Machine, EveryPrintNamesItsFileInANotice) {
    TempDir dir;
    NoticedFrontend frontend(parseKeyScript("<PrtSc>x"));
    MachineOptions options;
    // The braces are replaced by the name of the file that was printed to.
    options.printNotice = "Gedruckt in {}";
    Machine m(frontend, options);
    m.readKey(); // the text screen: 25 lines to the spool, each noticed
    EXPECT_EQ(frontend.notices, std::vector<std::string>(25, "Gedruckt in printer.txt"));
    frontend.notices.clear();
    // An unfinished line is held back from the spool, so its notice has to wait for the line end
    // as well.
    m.printer().write("half a line");
    EXPECT_TRUE(frontend.notices.empty()) << "nothing printed before the line ends";
    m.printer().writeLine();
    EXPECT_EQ(frontend.notices, std::vector<std::string>{"Gedruckt in printer.txt"});
    frontend.notices.clear();
    m.enterGraphics();
    m.saveScreenPrint();
    EXPECT_EQ(frontend.notices, std::vector<std::string>{"Gedruckt in print-00001.png"});
    // A picture that cannot be written is never lost without a word.
    frontend.notices.clear();
    // These options set no printNotice, yet the failure is still reported. The name starts again
    // at 1, although the working folder already holds that picture, because numbers are looked up
    // in the configured folder.
    MachineOptions nowhere;
    nowhere.printScreenDirectory = "no-such-folder";
    Machine other(frontend, nowhere);
    other.enterGraphics();
    other.saveScreenPrint();
    // Only pictures that were really written are listed.
    EXPECT_TRUE(other.printedPictures().empty());
    EXPECT_EQ(frontend.notices, std::vector<std::string>{"Not printed: print-00001.png"});
}

TEST(Machine, FreeSpaceCanBeSet) {
    HeadlessFrontend frontend({});
    MachineOptions options;
    options.freeSpace = 1023;
    Machine m(frontend, options);
    EXPECT_EQ(m.freeSpace(), 1023u);
}

TEST(Machine, EnteringTheModesResetsTheirScreens) {
    HeadlessFrontend frontend({});
    Machine m(frontend);
    EXPECT_EQ(m.mode(), ScreenMode::TextMode);
    m.enterGraphics();
    m.graphics().setColor(1);
    m.graphics().setViewport(10, 10, 20, 20);
    m.graphics().putPixel(0, 0, 1);
    // Entering graphics while already in graphics is no empty call: colour, viewport and pixels
    // all go back to their starting state.
    m.enterGraphics();
    EXPECT_EQ(m.graphics().color(), 3);
    EXPECT_EQ(m.graphics().viewport().right, 319);
    EXPECT_EQ(m.graphics().frame(), Framebuffer{});
    m.console().setColours(kTextYellow, kTextRed);
    m.console().write("abc");
    m.enterText();
    EXPECT_EQ(m.mode(), ScreenMode::TextMode);
    // Entering text mode clears the screen but keeps the colours chosen before, and the blanks
    // take them on.
    EXPECT_EQ(m.console().cell(1, 1), (Cell{' ', kTextYellow, kTextRed}));
}

} // namespace
} // namespace platform

namespace platform {
namespace {

// A single keyPressed after the last key just answers false, as a program may poll once and carry
// on. A loop that polls without end must still be stopped, with the same status as a read past the
// end.
TEST(Machine, PollingAUsedUpScriptForeverStops) {
    HeadlessFrontend frontend(parseKeyScript("q"));
    Machine m(frontend);
    EXPECT_TRUE(m.keyPressed());
    EXPECT_EQ(m.readKey(), 'q');
    try {
        // The exception is the only way out: without the stop this test would hang, not fail.
        // Either call may throw it, and after how many rounds is left open.
        for (;;) {
            m.keyPressed();
            m.delay(10);
        }
    } catch (const runtime::ProgramStop& stop) {
        EXPECT_EQ(stop.status(), 97);
    }
}

} // namespace
} // namespace platform
