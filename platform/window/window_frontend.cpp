// The window frontend: the screen in a resizable window, keys from the window,
// the speaker through the audio device, real time.
#include "platform/ending_signals.h"
#include "platform/frontends.h"
#include "platform/machine.h"
#include "platform/window/keymap.h"
#include "platform/window/picture.h"
#include "platform/window/quiet_stderr.h"
#include "platform/window/sound.h"
#include "platform/window/window_settings.h"
#include "platform/window/x11_errors.h"
#include "runtime/program_stop.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

// The screen shown at 4:3 is the smallest window; three times it is the first one.
constexpr int kSmallestWidth = kScreenWidth, kSmallestHeight = kScreenWidth * 3 / 4;
// With a 320-pixel screen width the smallest window is 320 x 240 and the first one 960 x 720.
constexpr int kDefaultWidth = 3 * kSmallestWidth, kDefaultHeight = 3 * kSmallestHeight;
// A signal cannot wake the event wait, so the wait looks for one this often.
constexpr int kSignalCheckMs = 100;
// Four seconds, counted from the latest notice.
constexpr Nanoseconds kNoticeTime = 4'000'000'000;

// Window events are handled only inside waitForKey, pollKeys and sleepFor, on the caller's thread;
// there the window is redrawn after a resize, keys reach the machine, and a close request or
// ending signal is thrown as a stop. The object owns its SDL handles, and restore gives them back.
class WindowFrontend : public Frontend {
  public:
    explicit WindowFrontend(const WindowSettings& settings) : settings_(settings) {}
    ~WindowFrontend() override { restore(); }

    // Opens the window; false with the reason in `whyNot`.
    bool open(const std::string& title, std::string& whyNot);

    void present(const Machine& machine) override;
    void waitForKey(Machine& machine) override;
    void pollKeys(Machine& machine) override;
    Nanoseconds now() override {
        // The steady clock does not jump when the wall clock is set, so waits computed from it
        // keep their length.
        return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - start_)
            .count();
    }
    void sleepFor(Machine& machine, Nanoseconds duration) override;
    Nanoseconds startSinceMidnight() override { return startOfDay_; }
    void bell() override { speaker_.bell(); }
    void notice(const std::string& text) override;
    void playNote(int frequency, Nanoseconds duration) override {
        speaker_.play(frequency, duration);
    }
    void restore() override;

  private:
    // Waits up to `timeoutMs` (-1: without end) for one event and handles it.
    void waitAndHandle(Machine& machine, int timeoutMs);
    void handle(Machine& machine, const SDL_Event& event);
    void stopIfClosed();
    SDL_Texture* texture(int width, int height);
    void draw(); // the current texture into the window, with bars
    void endNoticeWhenDue();

    WindowSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* graphicsTexture_ = nullptr;
    SDL_Texture* textTexture_ = nullptr;
    // Points at one of the two textures above and owns nothing; null until the first present.
    SDL_Texture* shown_ = nullptr;
    Uint32 textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    // closed_ is not cleared again, so each later check stops the program anew.
    bool initialised_ = false, closed_ = false;
    std::string title_;
    // On the scale of now(); empty while the title is the plain one.
    std::optional<Nanoseconds> noticeEnds_;

    // What is shown, to draw again only after a change.
    ShownPicture shownPicture_;

    Speaker speaker_;
    // Taken together with the time of day below, at construction, so that now() counts from the
    // moment startOfDay_ names.
    SteadyClock::time_point start_ = SteadyClock::now();
    Nanoseconds startOfDay_ = localTimeOfDayNow();
};

bool WindowFrontend::open(const std::string& title, std::string& whyNot) {
    // Smallest stack first: without a GPU an accelerated renderer (and a
    // window framebuffer made of one) loads a software GL of ~90 MB.
    if (!settings_.accelerated) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // Nearest keeps each screen pixel one flat colour instead of blending it with its neighbours.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // SDL turns the desktop's screen saver off by default; this leaves it on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    tolerateVanishedWindows(); // before the library puts its own handler in front
    // Our own handlers tell a signal from a closed window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    {
        StderrSilenced quiet;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            whyNot = SDL_GetError();
            return false;
        }
    }
    // Set right after the start, so that restore() shuts SDL down on each failure below.
    initialised_ = true;
    catchEndingSignals(nullptr, -1);
    // Without a display the library offers windows nobody sees; only take
    // those when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // SDL_VIDEODRIVER=dummy accepts the dummy driver; with the variable unset the same driver
    // counts as having no display.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        whyNot = "no display (DISPLAY is not set)";
        restore();
        return false;
    }

    int width = kDefaultWidth, height = kDefaultHeight;
    SDL_DisplayMode desktop;
    // The window takes at most nine tenths of the desktop. 1280 x 1024 leaves 1152 x 921, enough
    // for the default; 800 x 600 leaves 720 x 540, and the window shrinks to that. The smallest
    // size wins over a still smaller desktop.
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 &&
        (desktop.w * 9 / 10 < width || desktop.h * 9 / 10 < height)) {
        Rect fit = fitScreen(desktop.w * 9 / 10, desktop.h * 9 / 10, false);
        width = std::max(fit.w, kSmallestWidth), height = std::max(fit.h, kSmallestHeight);
    }
    // With high-DPI allowed the drawable area can have more pixels than the window size says, so
    // draw() asks the renderer for its output size.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    title_ = title;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        whyNot = SDL_GetError();
        restore();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
    if (settings_.accelerated)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Also the fallback when an accelerated renderer was asked for but cannot be made.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        whyNot = SDL_GetError();
        restore();
        return false;
    }
    // Textures in the window's own format scale without a conversion.
    Uint32 format = SDL_GetWindowPixelFormat(window_);
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ||
        format == SDL_PIXELFORMAT_XRGB8888)
        textureFormat_ = format;
    // Typed characters come as SDL_TEXTINPUT events, which SDL sends only while text input is on.
    SDL_StartTextInput();
    // A black first frame, shown until the program presents a screen.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

// The width alone tells the two kinds of screen apart. Each texture is made at its first use and
// then kept with that size, so switching between text and graphics costs no new texture, but the
// size of each kind must not change.
SDL_Texture* WindowFrontend::texture(int width, int height) {
    SDL_Texture*& t = width == kScreenWidth ? graphicsTexture_ : textTexture_;
    if (!t) {
        t = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STREAMING, width,
                              height);
        if (!t)
            throw runtime::ProgramStop(1,
                                       std::string("cannot draw in the window: ") + SDL_GetError());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
}

void WindowFrontend::present(const Machine& machine) {
    if (!renderer_) return;
    // An unchanged screen is neither uploaded nor drawn; redraws that the window itself needs come
    // from handle().
    if (!shownPicture_.update(machine)) return;
    const Picture& picture = shownPicture_.picture();
    shown_ = texture(picture.width, picture.height);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(shown_, nullptr, &pixels, &pitch) == 0) {
        // A locked streaming texture does not promise its old contents, so the whole picture is
        // written. Its rows may be padded, hence the separate pitch; the source has 4 bytes a
        // pixel and no padding.
        SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_ARGB8888,
                          picture.pixels.data(), picture.width * 4, textureFormat_, pixels, pitch);
        SDL_UnlockTexture(shown_);
    }
    draw();
}

// Clears and redraws everything, since the back buffer is undefined after a present. The clear
// makes the bars: in an 1100 x 600 window the picture takes 800 x 600 at x 150, and black stays on
// both sides.
void WindowFrontend::draw() {
    if (!renderer_) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (shown_) {
        Rect r = fitScreen(width, height, settings_.integerScaling);
        SDL_Rect to{r.x, r.y, r.w, r.h};
        SDL_RenderCopy(renderer_, shown_, nullptr, &to);
    }
    SDL_RenderPresent(renderer_);
}

void WindowFrontend::handle(Machine& machine, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        // Only noted here; stopIfClosed throws once the event has been handled.
        closed_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            // The texture still holds the last picture, so no machine is needed to repaint it.
            draw();
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN: {
        const KeyEvent key = keyAction(event.key.keysym.sym, event.key.keysym.mod);
        // A held Print or Alt+Enter acts once.
        if (key.kind == KeyEvent::Kind::ToggleFullscreen) {
            if (!event.key.repeat) {
                // The state is read from the window rather than remembered, so the toggle starts
                // from what SDL holds to be true.
                bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                draw();
            }
        } else if (key.kind != KeyEvent::Kind::PrintScreen || !event.key.repeat) {
            machine.deliver(key);
        }
        break;
    }
    // One event can carry several characters in UTF-8. An ä arrives as two bytes and is delivered
    // as the single code 132.
    case SDL_TEXTINPUT:
        // Alt+Enter toggles the screen only; it types nothing.
        for (std::uint8_t code : typedCodes(event.text.text))
            machine.deliver(codeKey(code));
        break;
    default:
        break;
    }
}

void WindowFrontend::notice(const std::string& text) {
    if (!window_) return;
    std::string title = title_ + " - " + text;
    // The same notice again leaves the title alone and just extends its time.
    if (title != SDL_GetWindowTitle(window_)) SDL_SetWindowTitle(window_, title.c_str());
    noticeEnds_ = now() + kNoticeTime;
}

// No timer runs for this: the plain title returns at the first wait or poll after the time is up.
void WindowFrontend::endNoticeWhenDue() {
    if (!noticeEnds_ || now() < *noticeEnds_) return;
    noticeEnds_.reset();
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void WindowFrontend::stopIfClosed() {
    // The program may save its game first; files are closed as the stop
    // unwinds, so nothing already written is lost.
    stopOnEndingSignal();
    if (closed_) throw runtime::CloseRequest(0, "window closed");
}

void WindowFrontend::waitAndHandle(Machine& machine, int timeoutMs) {
    int check = speaker_.msUntilCheck();
    // The shortest need wins, -1 meaning none. An endless wait with a speaker check due in 30 ms
    // waits 30; with no check due, or a sleep of 1700 ms, it waits 100. Callers therefore loop, as
    // a return does not mean that an event came.
    if (check >= 0 && (timeoutMs < 0 || check < timeoutMs)) timeoutMs = check;
    if (timeoutMs < 0 || timeoutMs > kSignalCheckMs) timeoutMs = kSignalCheckMs;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs)) handle(machine, event);
    speaker_.closeWhenQuiet();
    endNoticeWhenDue();
    stopIfClosed();
}

void WindowFrontend::waitForKey(Machine& machine) {
    // Checked before the key queue, so a close is noticed even while typed keys are waiting.
    stopIfClosed();
    while (machine.keys().empty())
        waitAndHandle(machine, -1);
}

void WindowFrontend::pollKeys(Machine& machine) {
    SDL_Event event;
    // Empties the event queue without waiting; a close among the events is thrown after the rest
    // have been handled.
    while (SDL_PollEvent(&event))
        handle(machine, event);
    endNoticeWhenDue();
    stopIfClosed();
}

void WindowFrontend::sleepFor(Machine& machine, Nanoseconds duration) {
    stopIfClosed();
    // The end is fixed once, so time spent on events does not lengthen the sleep. Keys that arrive
    // meanwhile are delivered and do not cut it short.
    Nanoseconds end = now() + duration;
    for (Nanoseconds left = duration; left > 0; left = end - now())
        waitAndHandle(machine, static_cast<int>((left + 999'999) / 1'000'000));
}

// Releases in reverse order of creation: destroying a renderer frees its textures, so they go
// first, and SDL_Quit comes last. Each handle is cleared, so a second call, as from the destructor
// after a failed open, does nothing more to them, and present, draw and notice return early.
void WindowFrontend::restore() {
    speaker_.close();
    for (SDL_Texture** t : {&graphicsTexture_, &textTexture_})
        if (*t) SDL_DestroyTexture(*t), *t = nullptr;
    shown_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_), renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_), window_ = nullptr;
    if (initialised_) SDL_Quit(), initialised_ = false;
}

} // namespace

// Looks at the environment without connecting, so opening the window can still fail.
bool windowAvailable() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

std::unique_ptr<Frontend> makeWindowFrontend(const FrontendOptions& options, std::string& whyNot) {
    auto frontend = std::make_unique<WindowFrontend>(windowSettings(options));
    if (!frontend->open(options.programName.empty() ? "window" : options.programName, whyNot))
        return nullptr;
    return frontend;
}

std::vector<ProgramOption> windowOptions(FrontendOptions& options) {
    return windowProgramOptions(options);
}

} // namespace platform
