#pragma once
// The terminal frontend: the text screen as 80 x 25 coloured cells, the
// graphics screen as real pixels (kitty, sixel) or as text, keys in raw mode.
#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "platform/terminal/graphics_text.h"
#include "platform/terminal/keys_in.h"
#include "platform/terminal/picture.h"
#include "platform/terminal/pixels.h"
#include "platform/terminal/tty.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace platform::terminal {

enum class GraphicsChoice : std::uint8_t { Detect, Kitty, Sixel, Text };
enum class ColourChoice : std::uint8_t { Detect, Truecolour, Ansi16 };

struct TerminalSettings {
    GraphicsChoice graphicsChoice = GraphicsChoice::Detect;
    ColourChoice colours = ColourChoice::Detect;
    GlyphWidth cells = GlyphWidth::Narrow;
    std::string programName = "program"; // the terminal's title during a notice
};

// The settings the options put into FrontendOptions::settings.
TerminalSettings terminalSettings(const FrontendOptions& options);

class TerminalFrontend : public Frontend {
  public:
    TerminalFrontend(TerminalSettings settings, ColourMode colours);
    // Raw mode and the alternate screen; false with `whyNot`.
    bool open(std::string& whyNot);

    void present(const Machine& machine) override;
    void waitForKey(Machine& machine) override;
    void pollKeys(Machine& machine) override;
    Nanoseconds now() override;
    void sleepFor(Machine& machine, Nanoseconds duration) override;
    Nanoseconds startSinceMidnight() override { return startSinceMidnight_; }
    void bell() override;
    void notice(const std::string& message) override;
    void playNote(int, Nanoseconds) override {} // no speaker; the machine keeps the time
    void finish(Machine& machine) override { present(machine); }
    void restore() override;

  private:
    // Reads keys for at most `timeoutMs` (-1: until one comes) and queues them.
    void readKeys(Machine& machine, int timeoutMs);
    void queue(Machine& machine, const std::vector<KeyEvent>& events);
    void draw(const Machine& machine, bool force);
    // The notice's line below the picture, when the terminal has one to spare.
    void addNoticeLine(Picture& picture, int terminalRows, int reservedRows) const;
    // Milliseconds until the notice ends (-1: none shown); ends it when due.
    int msUntilNoticeEnds();

    TerminalSettings settings_;
    Tty tty_;
    KeyDecoder decoder_;
    PictureWriter writer_;
    std::optional<PixelProtocol> protocol_;
    std::unique_ptr<PixelWriter> pixels_;
    bool pixelsShown_ = false;
    bool tooSmall_ = false;
    std::string typedEarly_; // keys that came with the terminal's answers at the start

    // What was drawn last, to skip drawing it again.
    bool drawn_ = false;
    ScreenMode drawnMode_ = ScreenMode::TextMode;
    TextConsole drawnConsole_;
    Framebuffer drawnFrame_;

    std::chrono::steady_clock::time_point start_;
    Nanoseconds startSinceMidnight_ = 0;
    std::optional<std::chrono::steady_clock::time_point> pendingSince_;

    std::string notice_; // empty: none
    std::chrono::steady_clock::time_point noticeEnds_;
    bool noticeChanged_ = false, titlePushed_ = false;
};

} // namespace platform::terminal
