/*
 * Runs a private Xvfb server and drives the windows on it through one Xlib connection shared by
 * the window functions. XServer::start forks the server, reads its display number from a pipe,
 * exports DISPLAY and opens the connection, so it must succeed before a window can be looked for
 * or photographed. What another process or the window does in its own time is awaited by polling
 * against a deadline. Keys and focus go through xdotool, which startChild forks and waitExit
 * reaps.
 */
#include "platform/window/tests/xsupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform::test {

namespace {

// Opened by XServer::start and closed by its destructor. The window functions use it without a
// check, so they need a started server.
Display* connection = nullptr;

using SteadyClock = std::chrono::steady_clock;

// An untitled window gives an empty string. The name belongs to Xlib, so it is copied before
// XFree.
std::string windowTitle(Display* d, Window w) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(d, w, &name) && name) title = name;
    if (name) XFree(name);
    return title;
}

// In a new child: the signals as a fresh process has them. A mask or an
// ignored signal inherited from the test would make the child deaf to SIGTERM.
void freshSignals() {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // exec resets caught signals by itself but leaves ignored ones ignored, hence the explicit
    // default.
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD})
        std::signal(s, SIG_DFL);
}

} // namespace

XServer::~XServer() {
    // The connection goes before the server: Xlib's default I/O error handler exits the process
    // when its server has vanished.
    if (connection) XCloseDisplay(connection), connection = nullptr;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // An X server that does not end on SIGTERM is killed, never waited for forever.
        Child server{pid_};
        waitExit(server, std::chrono::seconds(5));
    }
}

bool XServer::start(std::string& whyNot) {
    int fds[2];
    if (pipe(fds) != 0) {
        whyNot = "no pipe";
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
        freshSignals();
        close(fds[0]);
        int null = open("/dev/null", O_RDWR);
        // The pipe's write end stays open through exec; its number is what Xvfb gets as
        // -displayfd.
        dup2(null, 0), dup2(null, 1), dup2(null, 2);
        std::string fd = std::to_string(fds[1]);
        // With -displayfd Xvfb picks a free display itself and writes its number and a newline to
        // that descriptor. -noreset keeps the server from resetting when its last client leaves,
        // as happens between windows.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // _exit skips the exit handlers and stdio buffers copied from the test process.
        _exit(127);
    }
    // With the parent's copy closed, a child that fails to start Xvfb ends the pipe, and read
    // returns 0 at once instead of the loop running its 20 seconds.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        whyNot = "cannot fork";
        return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    auto end = SteadyClock::now() + std::chrono::seconds(20);
    // The number may come in pieces; the newline marks it complete, so a 1 is not taken for
    // display 1 when 12 is on its way.
    while (SteadyClock::now() < end && number.find('\n') == std::string::npos) {
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[32];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    // pid_ stays set on this failure, so the destructor still ends a server that was merely slow.
    if (number.find('\n') == std::string::npos) {
        whyNot = "Xvfb did not start (is it installed?)";
        return false;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
    setenv("DISPLAY", display_.c_str(), 1);
    // With a Wayland session still in the environment, a program could open its window there
    // instead of on the private server.
    unsetenv("WAYLAND_DISPLAY");
    connection = XOpenDisplay(display_.c_str());
    if (!connection) {
        whyNot = "cannot connect to Xvfb on " + display_;
        return false;
    }
    return true;
}

// Looks at direct children of the root window, which is where top-level windows are when no window
// manager reparents them. A window counts once it is viewable, so a screenshot can follow. The
// search runs at least once, even with a zero timeout.
std::optional<WindowId> findWindow(const std::string& title, std::chrono::milliseconds timeout) {
    auto end = SteadyClock::now() + timeout;
    do {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        std::optional<WindowId> found;
        if (XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children,
                       &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes a;
                if (windowTitle(connection, children[i]) == title &&
                    XGetWindowAttributes(connection, children[i], &a) && a.map_state == IsViewable)
                    found = children[i];
            }
            if (children) XFree(children);
        }
        if (found) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (SteadyClock::now() < end);
    return std::nullopt;
}

bool waitForTitle(WindowId window, const std::string& title, std::chrono::milliseconds timeout) {
    auto end = SteadyClock::now() + timeout;
    do {
        if (windowTitle(connection, window) == title) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (SteadyClock::now() < end);
    return false;
}

void windowSize(WindowId window, int& width, int& height) {
    XWindowAttributes a{};
    XGetWindowAttributes(connection, window, &a);
    width = a.width, height = a.height;
}

// Returns an empty picture when the image cannot be fetched.
Picture screenshot(WindowId window) {
    Picture shot;
    int width, height;
    windowSize(window, width, height);
    XImage* image = XGetImage(connection, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width = width, shot.height = height;
    shot.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shot.pixels[y * width + x] =
                0xFF000000u | (static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    XDestroyImage(image);
    return shot;
}

void requestClose(WindowId window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the message to the client that created the window.
    XSendEvent(connection, window, False, NoEventMask, &e);
    // Xlib buffers requests; without the flush the message could sit here while the test waits for
    // its effect.
    XFlush(connection);
}

void watchWindowManagerRequests() {
    // Full-screen requests are sent to the root window, where this mask receives them without the
    // redirect right that a single client, the window manager, can hold.
    XSelectInput(connection, DefaultRootWindow(connection), SubstructureNotifyMask);
    XFlush(connection);
}

std::vector<long> fullscreenRequests() {
    // Kept for the life of the process, so each call returns the earlier requests too, and F11
    // pressed twice reads as 1, 0.
    static std::vector<long> seen;
    Atom state = XInternAtom(connection, "_NET_WM_STATE", False);
    Atom full = XInternAtom(connection, "_NET_WM_STATE_FULLSCREEN", False);
    while (XPending(connection)) {
        XEvent e;
        XNextEvent(connection, &e);
        // One state message can name two properties, so both places are compared. Other events are
        // taken from the queue and dropped.
        if (e.type == ClientMessage && e.xclient.message_type == state &&
            (static_cast<Atom>(e.xclient.data.l[1]) == full ||
             static_cast<Atom>(e.xclient.data.l[2]) == full))
            seen.push_back(e.xclient.data.l[0]);
    }
    return seen;
}

bool xdotool(const std::string& arguments) {
    std::vector<std::string> argv = {"xdotool"};
    for (std::size_t start = 0; start < arguments.size();) {
        // At the last word find returns npos, which min turns into the length. Repeated spaces
        // give empty words, which are skipped.
        std::size_t end = std::min(arguments.find(' ', start), arguments.size());
        if (end > start) argv.push_back(arguments.substr(start, end - start));
        start = end + 1;
    }
    return run(argv, std::chrono::seconds(20));
}

bool run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
    Child child = startChild(argv, ".", "/dev/null");
    // A timeout (nullopt), a death by signal (128 and up) and a program not found (127) all
    // compare unequal to 0.
    return waitExit(child, timeout) == std::optional<int>(0);
}

bool focus(WindowId window) {
    // --sync makes xdotool wait until the window has the focus, so that the next keys do not go
    // elsewhere.
    return xdotool("windowfocus --sync " + std::to_string(window));
}

Picture sampleScreen(const Picture& shot, const Rect& at, int width, int height) {
    Picture out;
    out.width = width, out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The centre of pixel x is (2x + 1) / 2 pixels along. With the rectangle at 160, 640
            // wide, and a width of 320, pixel 80 covers 320 and 321 and is sampled at 160 + 161 =
            // 321.
            long sx = at.x + (2L * x + 1) * at.w / (2L * width);
            long sy = at.y + (2L * y + 1) * at.h / (2L * height);
            // Outside the shot the sample is 0, which lacks the alpha byte that screenshot pixels
            // carry.
            out.pixels[y * width + x] = sx < shot.width && sy < shot.height
                                            ? shot.at(static_cast<int>(sx), static_cast<int>(sy))
                                            : 0;
        }
    return out;
}

bool waitForScreen(WindowId window, int width, int height, bool integer,
                   const std::function<bool(const Picture&)>& matches,
                   std::chrono::milliseconds timeout, Picture* last,
                   const std::function<void()>& between) {
    auto end = SteadyClock::now() + timeout;
    for (;;) {
        Picture shot = screenshot(window);
        Picture sampled =
            sampleScreen(shot, fitScreen(shot.width, shot.height, integer), width, height);
        // Compared before the move into last empties it. The deadline is checked afterwards, so at
        // least one sample is taken.
        bool same = matches(sampled);
        if (last) *last = std::move(sampled);
        if (same) return true;
        if (SteadyClock::now() >= end) return false;
        // A window living in this same process redraws only when its events are handled, which is
        // the caller's job here.
        if (between) between();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

Child startChild(const std::vector<std::string>& argv, const std::string& directory,
                 const std::string& stderrPath, const std::vector<std::string>& environment) {
    Child child;
    // When fork fails the pid is -1, and waitExit answers nullopt at once.
    child.pid = fork();
    if (child.pid == 0) {
        freshSignals();
        // The directory changes first, so a relative stderrPath is resolved inside it.
        if (chdir(directory.c_str()) != 0) _exit(126);
        int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0), dup2(null, 1), dup2(err, 2);
        for (const std::string& e : environment)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return child;
}

std::optional<int> waitExit(Child& child, std::chrono::milliseconds timeout) {
    if (child.pid <= 0) return std::nullopt;
    auto end = SteadyClock::now() + timeout;
    int status = 0;
    for (;;) {
        pid_t r = waitpid(child.pid, &status, WNOHANG);
        if (r == child.pid) break;
        if (SteadyClock::now() >= end) {
            // SIGKILL cannot be caught or ignored, so the blocking wait after it comes to an end
            // and leaves no zombie.
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &status, 0);
            child.pid = -1;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Forgetting the pid makes a second call return nullopt instead of signalling a process that
    // has since got the same number.
    child.pid = -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // As shells count it: a child ended by SIGTERM, 15, gives 143.
    return 128 + WTERMSIG(status);
}

} // namespace platform::test
