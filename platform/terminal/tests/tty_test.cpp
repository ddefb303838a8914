// The terminal's input on a pseudo-terminal. Tty takes standard input and
// output, so each case runs in a child process whose terminal is the pty's
// other end; the child reports what its reads gave.
#include "platform/ending_signals.h"
#include "platform/terminal/tty.h"
#include "tests/support/spawn.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Ctrl-C typed just after poll has seen a key: the terminal throws the typed
// input away as it raises SIGINT, so the key poll saw is gone when it is read.
bool ctrlCAfterPoll = false;

} // namespace

// Stands in for the C library's poll in this program (the Tty's calls come here).
extern "C" int poll(pollfd* fds, nfds_t n, int timeoutMs) {
    timespec ts{timeoutMs / 1000, (timeoutMs % 1000) * 1'000'000L};
    int r = ppoll(fds, n, timeoutMs < 0 ? nullptr : &ts, nullptr);
    if (ctrlCAfterPoll && r > 0 && n > 0 && fds[0].fd == 0 && (fds[0].revents & POLLIN)) {
        ctrlCAfterPoll = false;
        tcflush(0, TCIFLUSH);
        raise(SIGINT);
    }
    return r;
}

namespace {

using platform::terminal::Tty;

enum class ReadsEnd { Typing, CtrlC };

// What each read gave: the bytes, "closed", and the ending signal caught.
std::string readsInChild(int report, ReadsEnd after) {
    Tty tty;
    std::string whyNot, seen;
    if (!tty.open("", whyNot)) return "not opened: " + whyNot;
    ctrlCAfterPoll = after == ReadsEnd::CtrlC;
    for (int i = 0; i < 2; ++i) {
        bool closed = false;
        std::string bytes = tty.read(-1, closed);
        seen += "'" + bytes + "'" + (closed ? " closed" : "");
        if (int sig = platform::endingSignal()) seen += " signal " + std::to_string(sig);
        if (closed || platform::endingSignal()) break;
        seen += "; ";
        [[maybe_unused]] ssize_t w = ::write(report, "", 1); // ready for the end of input
    }
    tty.restore();
    return seen;
}

// Runs `after` in a child on a new pty: types "x", then (Typed) closes the pty.
std::string runOnPty(ReadsEnd after) {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no pty";
    int reportPipe[2];
    if (pipe(reportPipe) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        // Not our controlling terminal: its hang-up is only the end of input, no SIGHUP.
        int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        close(master);
        close(reportPipe[0]);
        dup2(slave, 0);
        dup2(slave, 1);
        std::string seen = readsInChild(reportPipe[1], after);
        seen.insert(0, 1, '\n');
        [[maybe_unused]] ssize_t w = ::write(reportPipe[1], seen.data(), seen.size());
        _exit(0);
    }
    close(reportPipe[1]);
    // The child is in raw mode once the screen is switched; keys typed before
    // would be thrown away with the settings' change.
    std::string shown;
    char buffer[256];
    while (shown.find("\x1b[2J") == std::string::npos) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 10'000) <= 0) break;
        ssize_t r = ::read(master, buffer, sizeof buffer);
        if (r <= 0) break;
        shown.append(buffer, static_cast<std::size_t>(r));
    }
    [[maybe_unused]] ssize_t w = ::write(master, "x", 1);
    std::string report;
    auto readReport = [&](bool untilEnd) {
        for (;;) {
            pollfd p[2] = {{reportPipe[0], POLLIN, 0}, {master, POLLIN, 0}};
            if (::poll(p, 2, 10'000) <= 0) return;
            // What the child shows is read too, so that its writes never wait.
            if (p[1].revents & POLLIN) {
                [[maybe_unused]] ssize_t shownBytes = ::read(master, buffer, sizeof buffer);
            }
            if (!(p[0].revents & (POLLIN | POLLHUP))) continue;
            ssize_t r = ::read(reportPipe[0], buffer, sizeof buffer);
            if (r <= 0) return;
            report.append(buffer, static_cast<std::size_t>(r));
            if (!untilEnd) return;
        }
    };
    if (after == ReadsEnd::Typing) {
        readReport(false); // the key came through: now the terminal goes
        close(master), master = -1;
    }
    readReport(true);
    bool killed = false;
    testsupport::WaitFor(child, std::chrono::seconds(10), killed);
    if (master >= 0) close(master);
    close(reportPipe[0]);
    if (killed) return "still reading after 10 s: " + report;
    std::size_t line = report.find('\n');
    return line == std::string::npos ? "no report: " + report : report.substr(line + 1);
}

TEST(TerminalInput, KeysComeThroughAndAHangUpEndsTheInput) {
    EXPECT_EQ(runOnPty(ReadsEnd::Typing), "'x'; '' closed");
}

TEST(TerminalInput, CtrlCThatThrowsAwayTheKeyPollSawIsNotSleptThrough) {
    EXPECT_EQ(runOnPty(ReadsEnd::CtrlC), "'' signal " + std::to_string(SIGINT));
}

} // namespace
