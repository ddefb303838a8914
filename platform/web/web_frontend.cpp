// The web frontend: the page's canvas stands in for the window, the page's key
// events for the keyboard, Web Audio for the speaker. The program runs as it
// does on the desktop; where it waits for a key it sleeps (Asyncify) until the
// page has a key for it, so a waiting game costs no CPU. The page script
// (page/game.js) keeps the canvas, the keys, the sound and the game folder.
#include "platform/cp437.h"
#include "platform/frontends.h"
#include "platform/machine.h"
#include "platform/web/web_keys.h"
#include "platform/window/picture.h"
#include "platform/window/sound.h"
#include "runtime/program_stop.h"

#include <emscripten.h>

#include <optional>
#include <string>

namespace platform {

namespace {

// The page's side, Module.page in game.js.
EM_JS(void, web_present, (const std::uint32_t* argb, int width, int height), {
    Module.page.present(HEAPU32.subarray(argb >> 2, (argb >> 2) + width * height), width, height);
});
// The next key the page has: its name into `name`, the modifiers as the result; -1 for none.
EM_JS(int, web_take_key, (char* name, int size), {
    const key = Module.page.takeKey();
    if (!key) return -1;
    stringToUTF8(key.name, name, size);
    return key.modifiers;
});
// The screen's text for the page's reading region: its lines (UTF-8, LF
// between them), and where the column that begins each line stands on the
// picture when it is one of its own (kesu's menu window): its left and top
// pixel and its characters, 0 of them for none.
// `summary`: what a chart on the screen shows, in words (lines, LF between
// them; empty for none). `started` is when the text was begun (the page's
// clock), so that the page can tell its cost.
EM_JS(void, web_screen_text,
      (const char* text, int left, int top, int columns, const char* summary, double started), {
          Module.page.screenText(UTF8ToString(text), left, top, columns, UTF8ToString(summary),
                                 started);
      });
EM_JS(void, web_files_written, (), { Module.page.filesWritten(); });
// True once the page is being closed.
EM_JS(bool, web_closing, (), { return Module.page.closing; });
// The local time of day from the page's own new Date(), not the C library's
// clock (which asks Date.now()): the page's tests set the time of day there.
EM_JS(double, web_time_of_day_ms, (), {
    const d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 +
           d.getMilliseconds();
});
EM_JS(void, web_play_note, (int frequency, double milliseconds),
      { Module.page.playNote(frequency, milliseconds); });
EM_JS(void, web_toggle_fullscreen, (), { Module.page.toggleFullscreen(); });
} // namespace
} // namespace platform

// Sleeps until the page has a key (web_library.js); listed in ASYNCIFY_IMPORTS.
extern "C" void web_wait_key();

// For the page: which named keys the program takes (see web_keys.h).
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_key_names() {
    static const std::string names = platform::web::namedWebKeys();
    return names.c_str();
}

// For the page: the characters of codes 0 to 255 of code page 437, UTF-8, so
// that it shows protocols as the screen would (their files keep their bytes).
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_cp437_glyphs() {
    static const std::string glyphs = [] {
        std::string all;
        for (int code = 0; code < 256; ++code)
            platform::appendUtf8(all, platform::cp437ToUnicode(static_cast<std::uint8_t>(code)));
        return all;
    }();
    return glyphs.c_str();
}

namespace platform {
namespace {

constexpr double kNanosecondsPerMs = 1e6;

class WebFrontend : public Frontend {
  public:
    void present(const Machine& machine) override;
    void waitForKey(Machine& machine) override;
    void pollKeys(Machine& machine) override { takeKeys(machine); }
    Nanoseconds now() override {
        return static_cast<Nanoseconds>((emscripten_get_now() - start_) * kNanosecondsPerMs);
    }
    void sleepFor(Machine& machine, Nanoseconds duration) override;
    Nanoseconds startSinceMidnight() override { return startOfDay_; }
    void bell() override {
        web_play_note(kBellFrequency, kBellDuration / kNanosecondsPerMs);
        web_play_note(0, kBellPause / kNanosecondsPerMs);
    }
    void playNote(int frequency, Nanoseconds duration) override {
        web_play_note(frequency, duration / kNanosecondsPerMs);
    }
    void finish(Machine& machine) override {
        present(machine);
        web_files_written();
    }
    void restore() override {}
    // A tab can be closed, crash or be discarded without a word to the program.
    bool endsWithoutWarning() const override { return true; }

  private:
    // Moves the page's keys into the machine's queue; stops the program as a
    // closed window does once the page is being closed, so that it can save.
    void takeKeys(Machine& machine);
    // Hands the screen's text to the page.
    void presentText(const Machine& machine);

    // What is shown, to draw again only after a change.
    ShownPicture shownPicture_;

    double start_ = emscripten_get_now();
    Nanoseconds startOfDay_ = static_cast<Nanoseconds>(web_time_of_day_ms() * kNanosecondsPerMs);
};

void WebFrontend::present(const Machine& machine) {
    // The same pictures the window shows, so that the page shows the same pixels.
    if (!shownPicture_.update(machine)) return;
    const Picture& picture = shownPicture_.picture();
    web_present(picture.pixels.data(), picture.width, picture.height);
    presentText(machine);
}

void WebFrontend::presentText(const Machine& machine) {
    // The same lines as the headless dumps, so that a screen reader hears what is shown.
    const double started = emscripten_get_now();
    std::string text;
    for (const std::string& line : machine.screenText()) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    TextGrid leading{0, 0, 0, 0};
    if (machine.mode() == ScreenMode::GraphicsMode) {
        const ScreenTextLayout& layout = machine.graphicsTextLayout();
        if (!layout.lines.empty() && layout.lines[0].size() > 1) {
            const TextSegment& first = layout.lines[0][0];
            if (first.grid >= 0 && first.grid < static_cast<int>(layout.grids.size()))
                leading = layout.grids[static_cast<std::size_t>(first.grid)];
        }
    }
    std::string summary;
    for (const std::string& line : machine.screenSummary()) {
        if (!summary.empty()) summary += '\n';
        summary += line;
    }
    web_screen_text(text.c_str(), leading.left, leading.top, leading.columns, summary.c_str(),
                    started);
}

void WebFrontend::takeKeys(Machine& machine) {
    if (web_closing()) throw runtime::CloseRequest(0, "page closed");
    char name[64];
    for (int modifiers; (modifiers = web_take_key(name, sizeof name)) >= 0;) {
        const KeyEvent key = web::webKey(name, static_cast<unsigned>(modifiers));
        if (key.kind == KeyEvent::Kind::ToggleFullscreen)
            web_toggle_fullscreen();
        else
            machine.deliver(key);
    }
}

void WebFrontend::waitForKey(Machine& machine) {
    takeKeys(machine);
    while (machine.keys().empty()) {
        // What the program wrote before it waits goes to the browser's storage now.
        web_files_written();
        web_wait_key();
        takeKeys(machine);
    }
}

void WebFrontend::sleepFor(Machine& machine, Nanoseconds duration) {
    web_files_written();
    if (duration > 0) emscripten_sleep(static_cast<unsigned>((duration + 999'999) / 1'000'000));
    takeKeys(machine);
}

} // namespace

// In the browser the page's canvas is the window.
bool windowAvailable() {
    return true;
}

std::unique_ptr<Frontend> makeWindowFrontend(const FrontendOptions&, std::string&) {
    return std::make_unique<WebFrontend>();
}

std::vector<ProgramOption> windowOptions(FrontendOptions&) {
    return {};
}

} // namespace platform
