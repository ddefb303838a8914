#pragma once
// The terminal on standard input and output: raw mode and the alternate
// screen while the program runs, and the terminal as found again whenever the
// program ends, also on Ctrl-C, SIGTERM, SIGHUP and SIGQUIT (the signal then
// ends the program as it would have) and while it is stopped with Ctrl-Z.
#include <string>
#include <string_view>

namespace platform::terminal {

struct TtySize {
    int columns = 0, rows = 0;
    int cellWidth = 0, cellHeight = 0; // pixels; 0 when the terminal does not tell
};

class Tty {
  public:
    Tty() = default;
    ~Tty() { restore(); }
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    // Raw mode (keys one by one, no echo; Ctrl-C still interrupts), the
    // alternate screen, no line wrap. `leave` is written first when the
    // terminal is restored (deleting pictures, say). False with `whyNot`.
    bool open(std::string leave, std::string& whyNot);
    // The terminal as found; safe to call more than once.
    void restore();
    bool isOpen() const;

    void write(std::string_view bytes);
    // What has been typed, waiting up to `timeoutMs` (-1: until something
    // comes or the terminal changes size); `closed` when input has ended.
    std::string read(int timeoutMs, bool& closed);
    // True once after each change of size (and after the program was resumed).
    bool takeResized();
    TtySize size() const;

    // Sends a query and collects the answer up to `terminator`, for at most
    // `timeoutMs`; keys typed meanwhile stay in `typed`.
    std::string query(std::string_view request, char terminator, int timeoutMs, std::string& typed);
};

} // namespace platform::terminal
