#include "platform/terminal/tty.h"

#include "platform/ending_signals.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform::terminal {

namespace {

constexpr int kIn = 0, kOut = 1;
constexpr const char* kEnter = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[H\x1b[2J";
constexpr const char* kLeave = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// Shared with the signal handlers, so plain data only.
termios saved{};
termios rawMode{};
volatile sig_atomic_t active = 0;
volatile sig_atomic_t resized = 0;
char leaveBytes[512];
std::size_t leaveLength = 0;
int wakePipe[2] = {-1, -1};

void writeAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return; // a terminal that has gone away takes nothing more
        data += w, n -= static_cast<std::size_t>(w);
    }
}

void wake() {
    if (wakePipe[1] >= 0) {
        int saved_errno = errno;
        char c = 0;
        [[maybe_unused]] ssize_t w = ::write(wakePipe[1], &c, 1);
        errno = saved_errno;
    }
}

// Async-signal-safe: write and tcsetattr only.
void leaveNow() {
    if (!active) return;
    active = 0;
    writeAll(kOut, leaveBytes, leaveLength);
    tcsetattr(kIn, TCSAFLUSH, &saved);
}

void enterNow() {
    tcsetattr(kIn, TCSAFLUSH, &rawMode);
    writeAll(kOut, kEnter, std::strlen(kEnter));
    active = 1;
}

void install(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // Interrupted reads and writes of files go on by themselves; poll is never
    // restarted, so a resize still wakes it (and the wake pipe does too).
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

// The signal again, with its own action, now (it is blocked in its handler).
void raiseDefault(int sig) {
    endBySignal(sig);
}

// Ctrl-\ (SIGQUIT) quits at once, as it always did.
void onQuit(int sig) {
    leaveNow();
    raiseDefault(sig);
}

// Every other signal whose default ends the program (SIGUSR1, SIGALRM, SIGPIPE,
// ...): the terminal first, then the end as it would have been.
constexpr int kOtherEndingSignals[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                       SIGPIPE, SIGIO,   SIGPWR,  SIGSYS,    SIGTRAP, SIGSTKFLT};

void onOtherEndingSignal(int sig) {
    leaveNow();
    raiseDefault(sig);
}

void onStop(int) {
    int saved_errno = errno;
    bool was = active;
    leaveNow();
    raiseDefault(SIGTSTP);
    // Resumed: back into rawMode mode, and everything is drawn again.
    install(SIGTSTP, onStop);
    if (was) enterNow();
    resized = 1;
    wake();
    errno = saved_errno;
}

// A crash: the terminal first, then the signal's earlier action (the default,
// or a checker's report) when the fault comes again on return.
struct sigaction crashActions[32];
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void onCrash(int sig) {
    leaveNow();
    sigaction(sig, &crashActions[sig], nullptr);
}

void onResize(int) {
    resized = 1;
    wake();
}

void leaveAtExit() {
    leaveNow();
}

} // namespace

bool Tty::open(std::string leave, std::string& whyNot) {
    if (!isatty(kIn) || !isatty(kOut)) {
        whyNot = "standard input and output are not a terminal";
        return false;
    }
    if (tcgetattr(kIn, &saved) != 0) {
        whyNot = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
        return false;
    }
    leave += kLeave;
    leaveLength = std::min(leave.size(), sizeof leaveBytes);
    std::memcpy(leaveBytes, leave.data(), leaveLength);
    if (wakePipe[0] < 0 && pipe(wakePipe) == 0) {
        for (int fd : wakePipe)
            fcntl(fd, F_SETFL, O_NONBLOCK), fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    rawMode = saved;
    rawMode.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    rawMode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    rawMode.c_lflag |= ISIG; // Ctrl-C interrupts as it always did
    rawMode.c_cflag |= CS8;
    // Reads never wait: poll does. Input that poll saw may be gone when it is
    // read (Ctrl-C throws away what was typed as it raises SIGINT), and a read
    // that waited for more would sleep through the signal.
    rawMode.c_cc[VMIN] = 0;
    rawMode.c_cc[VTIME] = 0;
    static bool atExitSet = false;
    if (!atExitSet) std::atexit(leaveAtExit), atExitSet = true;
    install(SIGQUIT, onQuit);
    catchEndingSignals(leaveNow, wakePipe[1]);
    install(SIGTSTP, onStop);
    install(SIGWINCH, onResize);
    for (int sig : kOtherEndingSignals) {
        // A signal the caller ignores (nohup, a pipe's SIGPIPE) stays ignored.
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            install(sig, onOtherEndingSignal);
    }
    for (int sig : kCrashSignals) {
        struct sigaction sa {};
        sa.sa_handler = onCrash;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        struct sigaction previous {};
        sigaction(sig, &sa, &previous);
        if (previous.sa_handler != onCrash) crashActions[sig] = previous;
    }
    enterNow();
    return true;
}

void Tty::restore() {
    leaveNow();
}

bool Tty::isOpen() const {
    return active;
}

void Tty::write(std::string_view bytes) {
    if (active) writeAll(kOut, bytes.data(), bytes.size());
}

std::string Tty::read(int timeoutMs, bool& closed) {
    closed = false;
    pollfd fds[2] = {{kIn, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    if (resized && timeoutMs != 0) timeoutMs = 0; // the caller redraws first; keys are still read
    int n = poll(fds, wakePipe[0] >= 0 ? 2 : 1, timeoutMs);
    if (n <= 0) return {};
    if (fds[1].revents & POLLIN) {
        char drain[64];
        while (::read(wakePipe[0], drain, sizeof drain) > 0) {
        }
    }
    std::string bytes;
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[4096];
        ssize_t r = ::read(kIn, buffer, sizeof buffer);
        if (r > 0)
            bytes.assign(buffer, static_cast<std::size_t>(r));
        else if (r == 0 ? (fds[0].revents & (POLLHUP | POLLERR)) != 0
                        : errno != EINTR && errno != EAGAIN)
            closed = true; // (nothing read without a hang-up is nothing typed)
    }
    return bytes;
}

bool Tty::takeResized() {
    if (!resized) return false;
    resized = 0;
    return true;
}

TtySize Tty::size() const {
    winsize ws{};
    if (ioctl(kOut, TIOCGWINSZ, &ws) != 0) return {80, 25, 0, 0};
    TtySize s{ws.ws_col, ws.ws_row, 0, 0};
    if (ws.ws_col > 0 && ws.ws_row > 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0)
        s.cellWidth = ws.ws_xpixel / ws.ws_col, s.cellHeight = ws.ws_ypixel / ws.ws_row;
    return s;
}

std::string Tty::query(std::string_view request, char terminator, int timeoutMs,
                       std::string& typed) {
    write(request);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string answer, bytes;
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) break;
        bool closed = false;
        bytes += read(static_cast<int>(left), closed);
        if (closed) break;
        std::size_t start = bytes.find("\x1b[");
        if (start == std::string::npos) continue;
        std::size_t end = bytes.find(terminator, start + 2);
        if (end == std::string::npos) continue;
        answer = bytes.substr(start, end + 1 - start);
        bytes.erase(start, end + 1 - start);
        break;
    }
    typed += bytes;
    return answer;
}

} // namespace platform::terminal
