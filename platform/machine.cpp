/*
 * Stands between a program and its frontend: the program asks for keys, time, sound and prints,
 * while the frontend shows the screen, waits, and hands keys back through deliver. Asking for a
 * key with none queued, and each delay, first presents the screen, so drawing becomes visible
 * without an explicit call. Notes are tracked as end times on the frontend's clock, which tell how
 * full the note queue is. One static pointer holds the running machine, set and restored by scope
 * objects.
 */
#include "platform/machine.h"

#include "platform/files.h"
#include "platform/named_output.h"
#include "platform/png.h"
#include "platform/quote.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace platform {

namespace {
Machine* current = nullptr;
}

Machine::Machine(Frontend& frontend, MachineOptions options)
    : frontend_(frontend), options_(std::move(options)), printer_(options_.printerSpool) {
    if (!options_.soundLog.empty()) {
        // A device or a FIFO the user names is written to; a link or a special
        // file at a file's name is replaced, never written through.
        const int fd = openOutput(options_.soundLog);
        soundLog_ = fd >= 0 ? fdopen(fd, "w") : nullptr;
        if (!soundLog_) {
            // Saved before the close, which may change errno. fdopen takes over the descriptor
            // only when it succeeds, so after a failure it is still ours to close.
            const int err = errno;
            if (fd >= 0) ::close(fd);
            throw std::runtime_error("cannot write the sound log " +
                                     quoteForMessage(options_.soundLog) + ": " +
                                     std::strerror(err));
        }
    }
    printer_.onLinePrinted([this] { noticePrinted(printer_.path()); });
}

void Machine::noticePrinted(const std::string& file) {
    std::string text = options_.printNotice;
    if (std::size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, file);
    frontend_.notice(text);
}

void Machine::setPrintNotices(std::string printed, std::string failed) {
    if (!printed.empty()) options_.printNotice = std::move(printed);
    if (!failed.empty()) options_.printFailedNotice = std::move(failed);
}

Machine::~Machine() {
    printer_.onLinePrinted(nullptr); // the last line of a closing printer needs no notice
    if (soundLog_) std::fclose(soundLog_);
}

void Machine::enterGraphics() {
    graphics_.reset();
    mode_ = ScreenMode::GraphicsMode;
}

void Machine::enterText() {
    console_.clear();
    console_.setCursorVisible(true);
    mode_ = ScreenMode::TextMode;
}

void Machine::present() {
    frontend_.present(*this);
}

std::vector<std::string> Machine::screenText() const {
    if (mode_ == ScreenMode::GraphicsMode) return graphicsScreenText(graphics_.frame(), layout_);
    return consoleScreenText(console_);
}

// Takes one code, so an extended key needs two calls: F1 gives 0, then 59.
std::uint8_t Machine::readKey() {
    if (keys_.empty()) {
        frontend_.present(*this);
        // A wait can end with nothing queued, for instance after the Print key, so it is repeated
        // until a code is there.
        while (keys_.empty())
            frontend_.waitForKey(*this);
    }
    return keys_.take();
}

// Takes no code from the queue; the second half of an extended key still counts as pressed.
bool Machine::keyPressed() {
    if (keys_.empty()) {
        frontend_.present(*this);
        frontend_.pollKeys(*this);
    }
    return !keys_.empty();
}

void Machine::delay(int milliseconds) {
    frontend_.present(*this);
    if (milliseconds > 0)
        frontend_.sleepFor(*this, static_cast<Nanoseconds>(milliseconds) * 1'000'000);
}

Nanoseconds Machine::now() {
    return frontend_.now();
}

// The remainder carries a run past midnight into the next day: a start at 23:00 and two hours of
// running give 01:00.
Nanoseconds Machine::sinceMidnight() {
    return (frontend_.startSinceMidnight() + frontend_.now()) % kNanosecondsPerDay;
}

TimeOfDay Machine::clockTime() {
    return timeOfDayFrom(sinceMidnight());
}

std::int64_t Machine::ticksSinceMidnight() {
    return nanosecondsToTicks(sinceMidnight());
}

// A tick lasts about 0.0549 seconds, and the result moves in steps of that size: 182 ticks give
// about 9.996.
double Machine::secondsSinceMidnight() {
    return static_cast<double>(ticksSinceMidnight()) * (65536.0 / 1193180.0);
}

void Machine::logSound(const std::string& line) {
    if (!soundLog_) return;
    std::fputs(line.c_str(), soundLog_);
    std::fputc('\n', soundLog_);
    std::fflush(soundLog_);
}

void Machine::bell() {
    logSound("bell");
    frontend_.bell();
}

// Each note starts where the one before it ends, so end times never decrease from front to back
// and dropping finished ones from the front is enough.
int Machine::queuedNotes() {
    Nanoseconds t = frontend_.now();
    while (!noteEnds_.empty() && noteEnds_.front() <= t)
        noteEnds_.pop_front();
    return static_cast<int>(noteEnds_.size());
}

void Machine::playNote(int frequency, int ticks) {
    if (queuedNotes() >= kNoteQueueLength) {
        // Wait for the sounding note to end, which makes room for this one.
        frontend_.sleepFor(*this, noteEnds_.front() - frontend_.now());
        queuedNotes();
    }
    // A negative length counts as 0 in the timing, while the log gets the number as passed.
    Nanoseconds duration = ticksToNanoseconds(std::max(ticks, 0));
    // A note follows the last one queued: if that one ends at 250 and the duration is 50, this one
    // ends at 300, whatever the time is now.
    Nanoseconds start = noteEnds_.empty() ? frontend_.now() : noteEnds_.back();
    noteEnds_.push_back(start + duration);
    logSound(std::to_string(frequency) + " " + std::to_string(ticks));
    frontend_.playNote(frequency, duration);
}

// False means that no code was queued, not that nothing happened: the Print key has done its work
// by then.
bool Machine::deliver(const KeyEvent& key) {
    switch (key.kind) {
    case KeyEvent::Kind::Single:
        keys_.push(key.code);
        return true;
    case KeyEvent::Kind::Extended:
        keys_.pushExtended(key.code);
        return true;
    case KeyEvent::Kind::PrintScreen:
        saveScreenPrint();
        return false;
    case KeyEvent::Kind::None:
    case KeyEvent::Kind::ToggleFullscreen:
    case KeyEvent::Kind::Snap:
        return false;
    }
    return false;
}

void Machine::saveScreenPrint() {
    if (mode_ == ScreenMode::GraphicsMode) {
        // Exclusive creation: a picture that appeared meanwhile is never overwritten.
        std::string name;
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = nextPrintScreenName(options_.printScreenDirectory);
            std::string path = options_.printScreenDirectory == "."
                                   ? name
                                   : options_.printScreenDirectory + "/" + name;
            if (writeScreenPng(path, graphics_.frame(), true)) {
                pictures_.push_back(path);
                noticePrinted(name);
                return;
            }
            // Only a name taken since it was chosen is worth another try; after any other error
            // the last name goes into the failure notice.
            if (errno != EEXIST) break;
        }
        // The program hears nothing back, as from the old service; the player does.
        std::string text = options_.printFailedNotice;
        if (std::size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, name);
        frontend_.notice(text);
        return;
    }
    for (int r = 1; r <= kConsoleRows; ++r) {
        std::string line;
        for (int c = 1; c <= kConsoleColumns; ++c) {
            std::uint8_t ch = console_.cell(r, c).ch;
            line += static_cast<char>(ch < 32 ? ' ' : ch); // no control codes on paper
        }
        printer_.writeLine(line);
    }
}

std::uint64_t Machine::freeSpace() {
    if (options_.freeSpace) return *options_.freeSpace;
    return platform::freeSpace(".");
}

Machine& machine() {
    if (!current) throw std::logic_error("no machine is running");
    return *current;
}

// Scopes may nest: each puts back the machine it found, so they must end in reverse order. Only
// the address is held, so the machine must outlive its scope.
CurrentMachine::CurrentMachine(Machine& m) : previous_(current) {
    current = &m;
}
CurrentMachine::~CurrentMachine() {
    current = previous_;
}

} // namespace platform
