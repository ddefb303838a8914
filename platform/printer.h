#pragma once
// The printer: a line-oriented channel appending to the spool file in the
// current directory, converted from code page 437 to UTF-8 with LF line ends.
// Control codes are printed as the glyphs the screen shows for them, so a
// spool shown with cat cannot drive the terminal; each line is one write, so
// the lines of two programs printing at once never mix.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kPrinterSpool = "printer.txt";
// Print-screen pictures: print-00001.png, print-00002.png, ... in the current directory.
inline constexpr const char* kPrintScreenPrefix = "print-";

class Printer {
  public:
    explicit Printer(std::string path = kPrinterSpool) : path_(std::move(path)) {}
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Opens the spool for appending (created when missing); false on failure,
    // also when the spool is a link or no regular file.
    bool open();
    bool isOpen() const { return fd_ >= 0; }
    // Text without a line end; a CR LF or LF in the text ends a line. A line
    // goes to the spool when it is complete.
    bool write(std::string_view cp437Text);
    bool writeLine(std::string_view cp437Text = {});
    // Writes what is left of an unfinished line.
    void close();
    const std::string& path() const { return path_; }
    // Called after every line that reached the spool.
    void onLinePrinted(std::function<void()> callback) { onLinePrinted_ = std::move(callback); }

  private:
    bool flushLine();

    std::string path_;
    int fd_ = -1;
    bool pendingCr_ = false;
    std::string line_; // UTF-8, with its LF once complete
    std::function<void()> onLinePrinted_;
};

// The next free picture name in `directory`: "print-NNNNN.png" counting from 1
// past the highest number present, with more digits past 99999; past
// 999999999999999999 the lowest number not taken.
std::string nextPrintScreenName(const std::string& directory = ".");

} // namespace platform
