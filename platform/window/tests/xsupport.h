#pragma once
// A private X server for the window tests: Xvfb started on a free display,
// windows found by title, screenshots, close requests, keys through xdotool,
// and the programs started as child processes.
#include "platform/window/picture.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::test {

class XServer {
  public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Starts Xvfb and points DISPLAY at it; false with `whyNot` when it cannot start.
    bool start(std::string& whyNot);
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

using WindowId = unsigned long;

// The top-level window with this title, waiting up to `timeout` for it.
std::optional<WindowId> findWindow(const std::string& title, std::chrono::milliseconds timeout);
// Waits up to `timeout` for the window's title to read `title`.
bool waitForTitle(WindowId window, const std::string& title, std::chrono::milliseconds timeout);
// The window's size in pixels.
void windowSize(WindowId window, int& width, int& height);
// The window's pixels as 0xFFRRGGBB.
Picture screenshot(WindowId window);
// Asks the window to close, as a window manager's close button does.
void requestClose(WindowId window);
// From now on, keeps the requests that windows send to a window manager.
void watchWindowManagerRequests();
// The full-screen requests seen so far: 1 to enter, 0 to leave, in order.
std::vector<long> fullscreenRequests();
// Runs xdotool with these arguments (words split at spaces, no shell); true
// when it succeeded within 20 s.
bool xdotool(const std::string& arguments);
// Runs a program (found on PATH) and waits at most `timeout` for it, then kills
// it; true when it ended with status 0.
bool run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout);
// Focuses the window for the keys that follow.
bool focus(WindowId window);

// The screen picture (width x height) read back from a screenshot of the
// window: each of its pixels sampled in the middle of the rectangle it was
// scaled to.
Picture sampleScreen(const Picture& shot, const Rect& at, int width, int height);
// Polls screenshots until `matches` holds for the sampled screen (width x
// height, placed as the window places it), calling `between` after each
// miss; the last sample goes to `last`.
bool waitForScreen(WindowId window, int width, int height, bool integer,
                   const std::function<bool(const Picture&)>& matches,
                   std::chrono::milliseconds timeout, Picture* last = nullptr,
                   const std::function<void()>& between = {});

// A program started in `directory` (found on PATH unless a path is given) with
// standard error to `stderrPath`.
struct Child {
    pid_t pid = -1;
};
Child startChild(const std::vector<std::string>& argv, const std::string& directory,
                 const std::string& stderrPath, const std::vector<std::string>& environment = {});
// Exit status, or nullopt (and the child killed) when it did not end in time.
std::optional<int> waitExit(Child& child, std::chrono::milliseconds timeout);

} // namespace platform::test
