#pragma once
// The one small interface behind which a frontend (headless, window, terminal)
// stands in for the old PC's screen, keyboard, speaker and clock. The machine
// (machine.h) calls it; programs never do.
#include "platform/clock.h"

#include <string>

namespace platform {

class Machine;

class Frontend {
  public:
    virtual ~Frontend() = default;

    // Show the screen as it is now: machine.mode() tells which one, the
    // console or the framebuffer holds it. Called before every key wait,
    // around delays and when the program asks (Machine::present).
    virtual void present(const Machine& machine) = 0;
    // Block until at least one key code is in machine.keys(). The Print key
    // calls machine.saveScreenPrint() instead of queueing a code. Throws a
    // ProgramStop when no key can come any more (script used up, window closed).
    virtual void waitForKey(Machine& machine) = 0;
    // Queue what has been typed already; never blocks.
    virtual void pollKeys(Machine& machine) = 0;

    // Time since the frontend started, and waiting (a window keeps handling
    // its events meanwhile; the headless frontend only moves its clock on).
    virtual Nanoseconds now() = 0;
    virtual void sleepFor(Machine& machine, Nanoseconds duration) = 0;
    // The time of day when the frontend started.
    virtual Nanoseconds startSinceMidnight() = 0;

    virtual void bell() = 0;
    // Sound a note after those given before it, without waiting for it; the
    // machine keeps the queue's length and timing.
    virtual void playNote(int frequency, Nanoseconds duration) = 0;

    // A short notice beside the program's screen, never on it (where a print
    // went): shown for a few seconds in the window's or the terminal's title.
    // The same text again only keeps it longer. Headless shows none.
    virtual void notice(const std::string& text) { (void)text; }

    // True where the program can be ended with no chance to save first (a browser
    // tab that is killed, crashes or is discarded): a game is then also kept after
    // every step it takes, as its own end would keep it.
    virtual bool endsWithoutWarning() const { return false; }

    // The program ends (normally or by a stop): last screen dump and the like.
    virtual void finish(Machine& machine) { (void)machine; }
    // Leave the terminal or display as found; safe to call more than once.
    virtual void restore() = 0;
};

} // namespace platform
