/*
 * Draws the machine's text or graphics screen in a terminal and feeds the keys typed there back to
 * the machine. The graphics protocol is settled once at opening; after that, drawing picks between
 * pixels and a text rendering, and returns early when the screen equals the copy kept from the
 * last draw. Reading keys is the heartbeat: waiting, polling and sleeping all pass through it, and
 * there resizes, ending signals and expired notices are handled. A terminal that is too small gets
 * a request to enlarge it instead of the screen, and its keys are dropped until it fits. Opening
 * must succeed before anything is drawn.
 */
#include "platform/terminal/terminal_frontend.h"

#include "platform/ending_signals.h"
#include "platform/frontends.h"
#include "platform/machine.h"
#include "platform/quote.h"
#include "platform/terminal/graphics_text.h"
#include "runtime/program_stop.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

namespace platform {

namespace terminal {

namespace {

constexpr int kNeededColumns = 80, kNeededRows = 25;
// A lone Esc is a key only when no sequence follows within this time.
constexpr auto kEscWait = std::chrono::milliseconds(50);
constexpr auto kNoticeTime = std::chrono::seconds(4);
// These names tie the two ends together: terminalOptions() stores values under them and
// terminalSettings() looks them up again, so both must use the same constants.
constexpr const char* kGraphicsSetting = "terminal-graphics";
constexpr const char* kColoursSetting = "terminal-colours";
constexpr const char* kCellsSetting = "terminal-cells";

// An unset variable and an empty one give the same result, so callers need no null test. The view
// points into the environment and copies nothing.
std::string_view env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// An explicit choice wins over the environment. Otherwise truecolour needs positive evidence:
// TERM=xterm-256color with no COLORTERM gives the 16 colours, while COLORTERM=truecolor gives
// exact ones.
ColourMode detectColours(ColourChoice choice) {
    if (choice == ColourChoice::Truecolour) return ColourMode::Truecolour;
    if (choice == ColourChoice::Ansi16) return ColourMode::Ansi16;
    std::string_view c = env("COLORTERM"), term = env("TERM");
    if (c == "truecolor" || c == "24bit" || term.ends_with("-direct") || term == "xterm-kitty")
        return ColourMode::Truecolour;
    return ColourMode::Ansi16;
}

// The mode is compared first because draw() refreshes only the saved copy belonging to the mode it
// drew; the other copy may be stale.
bool sameState(ScreenMode mode, const TextConsole& console, const Framebuffer& frame,
               const Machine& m) {
    if (mode != m.mode()) return false;
    return mode == ScreenMode::TextMode ? console == m.console() : frame == m.graphics().frame();
}

} // namespace

// Entries are applied in order, so a repeated setting takes its last value. Values outside the
// lists fall to a default: graphics to Detect, cells to Narrow, and colours other than "16" to
// Truecolour. Colours stay at Detect only when no entry names them.
TerminalSettings terminalSettings(const FrontendOptions& options) {
    TerminalSettings s;
    for (const auto& [name, value] : options.settings) {
        if (name == kGraphicsSetting)
            s.graphicsChoice = value == "kitty"   ? GraphicsChoice::Kitty
                               : value == "sixel" ? GraphicsChoice::Sixel
                               : value == "text"  ? GraphicsChoice::Text
                                                  : GraphicsChoice::Detect;
        if (name == kColoursSetting)
            s.colours = value == "16" ? ColourChoice::Ansi16 : ColourChoice::Truecolour;
        if (name == kCellsSetting)
            s.cells = value == "wide" ? GlyphWidth::Wide : GlyphWidth::Narrow;
    }
    if (!options.programName.empty()) s.programName = options.programName;
    return s;
}

TerminalFrontend::TerminalFrontend(TerminalSettings settings, ColourMode colours)
    : settings_(settings), writer_(colours), start_(std::chrono::steady_clock::now()),
      startSinceMidnight_(localTimeOfDayNow()) {}

// The protocol is chosen from the settings or the environment before the terminal is opened,
// because the bytes sent on leaving depend on it. Only when both say nothing is the terminal
// itself asked, which needs it open already. With no protocol found, pixels_ stays null and
// graphics are drawn as text.
bool TerminalFrontend::open(std::string& whyNot) {
    switch (settings_.graphicsChoice) {
    case GraphicsChoice::Kitty:
        protocol_ = PixelProtocol::Kitty;
        break;
    case GraphicsChoice::Sixel:
        protocol_ = PixelProtocol::Sixel;
        break;
    case GraphicsChoice::Text:
        break;
    case GraphicsChoice::Detect:
        if (!env("KITTY_WINDOW_ID").empty() || env("TERM") == "xterm-kitty" ||
            env("TERM_PROGRAM") == "WezTerm" || env("TERM_PROGRAM") == "ghostty")
            protocol_ = PixelProtocol::Kitty;
        break;
    }
    // Leaving takes kitty's pictures off as well (they stay above the text otherwise).
    std::string leave = protocol_ == PixelProtocol::Kitty ? "\x1b_Ga=d,d=A,q=2\x1b\\" : "";
    if (!tty_.open(leave, whyNot)) return false;
    if (settings_.graphicsChoice == GraphicsChoice::Detect && !protocol_) {
        // The terminal's attributes: 4 among them is sixel graphics.
        std::string answer = tty_.query("\x1b[c", 'c', 300, typedEarly_);
        if (answer.rfind("\x1b[?", 0) == 0) {
            std::string_view params(answer);
            // Cuts the three leading bytes and the final 'c': "\x1b[?62;4c" is 8 bytes long, so 4
            // bytes from offset 3 remain, "62;4".
            params = params.substr(3, params.size() - 4);
            // Each parameter is compared whole, so 64 or 14 does not pass for 4. With "62;4" the
            // pieces are 0..2 and 3..4, then start becomes 5, past the size of 4, and the loop
            // ends.
            for (std::size_t start = 0; start <= params.size();) {
                std::size_t end = std::min(params.find(';', start), params.size());
                if (params.substr(start, end - start) == "4") protocol_ = PixelProtocol::Sixel;
                start = end + 1;
            }
        }
    }
    if (protocol_) {
        TtySize size = tty_.size();
        pixels_ = std::make_unique<PixelWriter>(*protocol_, size.cellWidth, size.cellHeight);
    }
    return true;
}

// Brings the terminal to the machine's current screen in one write. Without `force` it returns
// early if nothing changed, but not while the terminal is too small, since the request to enlarge
// it shows the current size.
void TerminalFrontend::draw(const Machine& m, bool force) {
    if (!force && !noticeChanged_ && drawn_ && !tooSmall_ &&
        sameState(drawnMode_, drawnConsole_, drawnFrame_, m))
        return;
    noticeChanged_ = false;
    TtySize size = tty_.size();
    std::string out;
    // The text rendering of the graphics screen is made first: its size is
    // what the terminal needs (a wide picture may need more than 80 columns).
    bool graphics = m.mode() == ScreenMode::GraphicsMode, text = graphics && !pixels_;
    std::optional<Picture> picture;
    if (text)
        picture = graphicsTextPicture(m.graphics().frame(), m.graphicsTextLayout(),
                                      std::max(size.rows, kNeededRows), settings_.cells);
    // Text in wide cells can need 81 columns, so the picture's own width raises the minimum of 80.
    int neededColumns = std::max(kNeededColumns, picture ? picture->columns : 0);
    // A sixel picture in the last row would scroll the screen: one row more.
    int neededRows = graphics && protocol_ == PixelProtocol::Sixel ? kNeededRows + 1 : kNeededRows;
    if (size.columns < neededColumns || size.rows < neededRows) {
        // Pictures must go before the request is shown, as kitty's would cover it. Clearing
        // pixelsShown_ makes the next pixel draw start from nothing.
        if (pixelsShown_) out += pixels_->remove(), pixelsShown_ = false;
        tooSmall_ = true;
        out += writer_.update(enlargeRequest(size.columns, size.rows, neededColumns, neededRows));
        tty_.write(out);
        return;
    }
    // The request has replaced the screen, so once the terminal is large enough everything is sent
    // again, even if the machine's screen never changed.
    if (tooSmall_) tooSmall_ = false, force = true;
    if (force) writer_.invalidate();
    if (graphics && pixels_) {
        // What PixelWriter remembers holds only while its pictures are still up; after a resize or
        // a spell of text it must start afresh, with the cell size just read.
        if (force || !pixelsShown_) pixels_->invalidate(size.cellWidth, size.cellHeight);
        // Blank text goes out before the pixels, so that no old letters remain around or under the
        // picture and the spaces cannot wipe sixels just drawn.
        Picture blank(kPictureColumns, kPictureRows, TermCell{U' ', kTextWhite, kTextBlack});
        // Sixels reserve one row: the notice then lands in row 26 from 0 and needs 27 terminal
        // rows. Kitty reserves none, so row 25 and 26 rows are enough.
        addNoticeLine(blank, size.rows, neededRows - kPictureRows);
        out += writer_.update(blank);
        out += pixels_->update(m.graphics().frame());
        pixelsShown_ = true;
    } else {
        if (pixelsShown_) {
            out += pixels_->remove();
            writer_.invalidate(); // the screen is cleared: sixels go with it
            pixelsShown_ = false;
        }
        Picture shown = text ? std::move(*picture) : consolePicture(m.console());
        addNoticeLine(shown, size.rows, 0);
        out += writer_.update(shown);
    }
    tty_.write(out);
    drawn_ = true;
    // Saved after the write for the next call's comparison; only the screen of the current mode is
    // copied.
    drawnMode_ = m.mode();
    if (drawnMode_ == ScreenMode::TextMode)
        drawnConsole_ = m.console();
    else
        drawnFrame_ = m.graphics().frame();
}

// Leaves the picture alone when the terminal has no row to spare. Otherwise the line is added even
// when notice_ is empty, and that blank line is what wipes an expired notice.
void TerminalFrontend::addNoticeLine(Picture& picture, int terminalRows, int reservedRows) const {
    int row = picture.rows + reservedRows;
    if (row >= terminalRows) return;
    Picture tall(picture.columns, row + 1, TermCell{U' ', kTextLightGray, kTextBlack});
    // The width is unchanged, so the old cells fit as they are at the front of the taller picture
    // and the new rows stay blank.
    std::copy(picture.cells.begin(), picture.cells.end(), tall.cells.begin());
    tall.cursorRow = picture.cursorRow, tall.cursorColumn = picture.cursorColumn;
    tall.writeText(row, 0, notice_, kTextLightGray, kTextBlack);
    picture = std::move(tall);
}

// Repeating the current text only extends its time. A different text replaces the title but does
// not push it again, so one pop later brings back the terminal's own title however many notices
// came in between.
void TerminalFrontend::notice(const std::string& text) {
    noticeEnds_ = std::chrono::steady_clock::now() + kNoticeTime;
    if (text == notice_) return;
    // The terminal's own title is kept on its stack and comes back afterwards.
    std::string title = titlePushed_ ? "" : "\x1b[22;0t";
    titlePushed_ = true;
    title += "\x1b]0;" + settings_.programName + " - " + text + "\x07";
    tty_.write(title);
    notice_ = text;
    noticeChanged_ = true;
}

// Part of a millisecond is cut off, so a notice with 0.6 ms left counts as over. Setting
// noticeChanged_ makes the next draw wipe its line.
int TerminalFrontend::msUntilNoticeEnds() {
    if (notice_.empty()) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    noticeEnds_ - std::chrono::steady_clock::now())
                    .count();
    if (left > 0) return static_cast<int>(left);
    notice_.clear();
    noticeChanged_ = true;
    // Where the terminal keeps no stack of titles, at least the notice goes.
    tty_.write("\x1b]0;" + settings_.programName + "\x07\x1b[23;0t");
    titlePushed_ = false;
    return -1;
}

void TerminalFrontend::present(const Machine& machine) {
    draw(machine, false);
}

void TerminalFrontend::queue(Machine& machine, const std::vector<KeyEvent>& events) {
    for (const KeyEvent& e : events) {
        // Keys typed blind into a screen too small to be shown would act unseen.
        if (tooSmall_) continue;
        machine.deliver(e);
    }
}

// One round of housekeeping and at most one read. The wait is the shortest of the caller's
// timeout, the rest of the Esc wait and the notice's remaining time, so it may return without a
// key and callers that need one must loop.
void TerminalFrontend::readKeys(Machine& machine, int timeoutMs) {
    stopOnEndingSignal();
    int noticeLeft = msUntilNoticeEnds();
    bool resized = tty_.takeResized();
    if (resized || noticeChanged_) draw(machine, resized);
    if (!typedEarly_.empty()) {
        queue(machine, decoder_.feed(typedEarly_));
        typedEarly_.clear();
    }
    auto now = std::chrono::steady_clock::now();
    int timeout = timeoutMs;
    if (decoder_.pending() && pendingSince_) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(*pendingSince_ + kEscWait - now)
                .count();
        // Clamped at 0 because a negative timeout means no limit. That is also why -1 is replaced
        // rather than passed to min: an Esc held for 20 ms gives 30 with no caller limit, but 10
        // if the caller allows 10.
        int wait = static_cast<int>(std::max<long long>(left, 0));
        timeout = timeout < 0 ? wait : std::min(timeout, wait);
    }
    if (noticeLeft >= 0) timeout = timeout < 0 ? noticeLeft : std::min(timeout, noticeLeft);
    bool closed = false;
    std::string bytes = tty_.read(timeout, closed);
    stopOnEndingSignal();
    if (closed) throw runtime::CloseRequest(1, "the terminal has gone away");
    // A resize during the read is handled before the keys are queued, because queue() drops or
    // delivers them by tooSmall_, which draw() updates.
    if (tty_.takeResized()) draw(machine, true);
    // Taken again since the read may have slept; with the earlier time the Esc wait would not look
    // finished.
    now = std::chrono::steady_clock::now();
    if (!bytes.empty())
        queue(machine, decoder_.feed(bytes));
    else if (decoder_.pending() && pendingSince_ && now - *pendingSince_ >= kEscWait)
        queue(machine, decoder_.flush());
    if (!decoder_.pending())
        pendingSince_.reset();
    else if (!pendingSince_)
        pendingSince_ = now;
}

// Loops because a read can also end for a notice, a held Esc or an unfinished sequence, none of
// which must yield a key.
void TerminalFrontend::waitForKey(Machine& machine) {
    while (machine.keys().empty())
        readKeys(machine, -1);
}

void TerminalFrontend::pollKeys(Machine& machine) {
    readKeys(machine, 0);
}

Nanoseconds TerminalFrontend::now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                start_)
        .count();
}

// A key ends a read early, so the time left is worked out anew each round. It is rounded up to
// whole milliseconds: 1,500,000 ns waits 2 ms, and a last 1 ns waits 1 ms instead of spinning with
// a timeout of 0.
void TerminalFrontend::sleepFor(Machine& machine, Nanoseconds duration) {
    // Keys typed meanwhile are kept, as the old keyboard buffer kept them.
    Nanoseconds end = now() + duration;
    for (Nanoseconds left = duration; left > 0; left = end - now())
        readKeys(machine, static_cast<int>((left + 999'999) / 1'000'000));
}

void TerminalFrontend::bell() {
    tty_.write("\a");
}

// The title is put back before the terminal is given up. Clearing the flag keeps a second call
// from popping a title that was not pushed here.
void TerminalFrontend::restore() {
    if (titlePushed_) tty_.write("\x1b]0;" + settings_.programName + "\x07\x1b[23;0t");
    titlePushed_ = false;
    tty_.restore();
}

} // namespace terminal

// Both ends count: keys come from standard input and the picture goes to standard output, so
// redirecting either one rules the terminal out.
bool terminalAvailable() {
    return isatty(0) && isatty(1);
}

// Returns null with the reason in `whyNot` when the terminal cannot be opened.
std::unique_ptr<Frontend> makeTerminalFrontend(const FrontendOptions& options,
                                               std::string& whyNot) {
    terminal::TerminalSettings settings = terminal::terminalSettings(options);
    auto f = std::make_unique<terminal::TerminalFrontend>(
        settings, terminal::detectColours(settings.colours));
    if (!f->open(whyNot)) return nullptr;
    return f;
}

std::vector<ProgramOption> terminalOptions(FrontendOptions& options) {
    auto setting = [&options](const char* name, std::vector<std::string> allowed) {
        // The handler keeps a reference to `options` but its own copy of `allowed`, so `options`
        // must outlive the returned list. A value not in the list throws std::invalid_argument and
        // stores nothing.
        return [&options, name, allowed](const std::string& value) {
            for (const std::string& a : allowed)
                if (value == a) {
                    options.settings.emplace_back(name, value);
                    return;
                }
            std::string list;
            for (const std::string& a : allowed)
                list += (list.empty() ? "" : ", ") + a;
            throw std::invalid_argument("--" + std::string(name) + " wants one of " + list +
                                        ", not '" + quoteForMessage(value) + "'");
        };
    };
    return {
        {"--terminal-graphics", "MODE",
         "terminal: graphics as kitty, sixel or text (default: what the terminal supports)",
         setting(terminal::kGraphicsSetting, {"kitty", "sixel", "text"})},
        {"--terminal-colours", "N",
         "terminal: truecolour (exact colours) or 16 (the terminal's own palette)",
         setting(terminal::kColoursSetting, {"truecolour", "16"})},
        {"--terminal-cells", "WIDTH",
         "terminal: graphics as text in narrow cells (one column) or wide ones (two, 81 columns)",
         setting(terminal::kCellsSetting, {"narrow", "wide"})},
    };
}

} // namespace platform
