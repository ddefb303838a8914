#pragma once
// SIGINT (Ctrl-C), SIGTERM and SIGHUP in the window and terminal frontends: the
// first one asks the program to end at its next key wait or pause, with a
// CloseRequest, so that it can save first; a second one ends it at once.
namespace platform {

// Installs the handlers (not for a signal the caller ignores) and forgets a
// signal caught before. `leaveAtOnce` (async-signal-safe, or null) runs before
// a second signal ends the process; `wakeFd` (or -1) gets a byte at every
// signal, so that a poll on its pipe returns.
void catchEndingSignals(void (*leaveAtOnce)(), int wakeFd);
// The first ending signal caught so far, or 0.
int endingSignal();
// Throws the CloseRequest of a caught ending signal; returns when there is none.
void stopOnEndingSignal();
// Ends the process by `sig` with its default action; returns 128 + sig when
// the signal does not end it (blocked by the system, ignored by a debugger).
int endBySignal(int sig);

} // namespace platform
