#pragma once
// The stand-in PC that the programs run on: graphics and text screen, keys,
// clock, speaker, printer and print-screen, over one frontend. `machine()` is
// the one set up by the program entry (program.h); tests make their own.
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/screen_text.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ScreenMode : std::uint8_t { TextMode, GraphicsMode };

inline constexpr int kNoteQueueLength = 32;

struct MachineOptions {
    std::optional<std::uint64_t> freeSpace; // what freeSpace() answers, instead of asking the disk
    std::string soundLog;                   // a file for one line per bell or note; empty for none
    std::string printerSpool = kPrinterSpool;
    std::string printScreenDirectory = ".";
    // The notice after a print; {} stands for the file it went to.
    std::string printNotice = "Printed to {}";
    // The notice when a picture could not be written; {} is the file tried.
    std::string printFailedNotice = "Not printed: {}";
};

class Machine {
  public:
    explicit Machine(Frontend& frontend, MachineOptions options = {});
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Screens. The text screen is shown at the start.
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    TextConsole& console() { return console_; }
    const TextConsole& console() const { return console_; }
    ScreenMode mode() const { return mode_; }
    // Enter the graphics mode: Graphics::reset(), the graphics screen is shown.
    void enterGraphics();
    // Enter the text mode: the console cleared in its current colours, cursor
    // (1, 1) and visible, the text screen is shown.
    void enterText();
    // Let the frontend show the screen now (drawing alone does not).
    void present();
    // The lines the screen reads as (headless dumps, print-screen of the text screen).
    std::vector<std::string> screenText() const;
    void setGraphicsTextLayout(ScreenTextLayout layout) { layout_ = std::move(layout); }
    const ScreenTextLayout& graphicsTextLayout() const { return layout_; }
    // Lines that say in words what a picture on the screen shows (a chart's
    // figures), for those who cannot see it: the page's reading region and a
    // side file of the headless dumps. Empty when the screen shows none.
    void setScreenSummary(std::vector<std::string> lines) { summary_ = std::move(lines); }
    const std::vector<std::string>& screenSummary() const { return summary_; }

    // Keys: one code at a time without echo; extended keys as 0 then their code.
    std::uint8_t readKey();
    bool keyPressed();
    KeyQueue& keys() { return keys_; }
    // What a frontend received: a code or extended key is queued, the Print
    // key prints the screen; the other kinds belong to the frontend. True
    // when a key was queued.
    bool deliver(const KeyEvent& key);

    // Time.
    void delay(int milliseconds);
    Nanoseconds now();                 // since the start
    Nanoseconds sinceMidnight();       // time of day, wraps at midnight
    TimeOfDay clockTime();             // hours to hundredths, as the old clock gave them
    std::int64_t ticksSinceMidnight(); // the old 18.2 Hz clock
    double secondsSinceMidnight();     // ticks x tick length, the old clock's resolution

    // Sound.
    void bell();
    // Queue a note; waits only while 32 notes are still to sound.
    void playNote(int frequency, int ticks);
    int queuedNotes();

    // Printer and print-screen.
    Printer& printer() { return printer_; }
    // The graphics screen as a new numbered picture in the current directory,
    // the text screen as its 25 lines appended to the printer spool.
    void saveScreenPrint();
    // The picture names written so far by saveScreenPrint (for the tests and the log).
    const std::vector<std::string>& printedPictures() const { return pictures_; }
    // The program's own words for the two notices, once it has read them
    // (kesu from its data files); until then the options' stand, and an empty
    // one keeps its notice.
    void setPrintNotices(std::string printed, std::string failed);

    // Files.
    std::uint64_t freeSpace();
    // See Frontend::endsWithoutWarning.
    bool endsWithoutWarning() const { return frontend_.endsWithoutWarning(); }

    Frontend& frontend() { return frontend_; }

  private:
    void logSound(const std::string& line);
    void noticePrinted(const std::string& file);

    Frontend& frontend_;
    MachineOptions options_;
    Graphics graphics_;
    TextConsole console_;
    ScreenMode mode_ = ScreenMode::TextMode;
    ScreenTextLayout layout_ = ScreenTextLayout::wholeScreen();
    std::vector<std::string> summary_;
    KeyQueue keys_;
    std::deque<Nanoseconds> noteEnds_; // end times of the notes still queued or sounding
    Printer printer_;
    std::FILE* soundLog_ = nullptr;
    std::vector<std::string> pictures_;
};

// The machine of the running program. Throws std::logic_error when none is set.
Machine& machine();
// Makes `m` the running machine for the scope's lifetime (program entry, tests).
class CurrentMachine {
  public:
    explicit CurrentMachine(Machine& m);
    ~CurrentMachine();
    CurrentMachine(const CurrentMachine&) = delete;
    CurrentMachine& operator=(const CurrentMachine&) = delete;

  private:
    Machine* previous_;
};

} // namespace platform
