#include "platform/ending_signals.h"

#include "runtime/program_stop.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Shared with the handler, so plain data only.
volatile sig_atomic_t caught = 0;
void (*volatile leaveNow)() = nullptr;
volatile int wakeWrite = -1;

void onEndingSignal(int sig) {
    int savedErrno = errno;
    if (caught != 0) {
        // Asked twice: the program did not come to a wait; end it now.
        if (leaveNow) leaveNow();
        endBySignal(sig);
    }
    caught = sig;
    if (wakeWrite >= 0) {
        char c = 0;
        [[maybe_unused]] ssize_t w = ::write(wakeWrite, &c, 1);
    }
    errno = savedErrno;
}

} // namespace

void catchEndingSignals(void (*leaveAtOnce)(), int wakeFd) {
    caught = 0; // a frontend opened anew starts without a request
    leaveNow = leaveAtOnce;
    wakeWrite = wakeFd;
    for (int sig : kEndingSignals) {
        // A signal the caller ignores (SIGHUP under nohup) stays ignored.
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = onEndingSignal;
        sigemptyset(&sa.sa_mask);
        // Reads and writes of files go on by themselves; a waiting poll is never
        // restarted, and the wake byte ends it too.
        sa.sa_flags = SA_RESTART;
        sigaction(sig, &sa, nullptr);
    }
}

int endingSignal() {
    return caught;
}

void stopOnEndingSignal() {
    if (int sig = caught; sig != 0) throw runtime::CloseRequest(128 + sig, "", sig);
}

int endBySignal(int sig) {
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    return 128 + sig;
}

} // namespace platform
