#pragma once
// The printer: a line-oriented channel appending to the spool file in the
// current directory, converted from code page 437 to UTF-8 with LF line ends.
#include <cstdio>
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

    // Opens the spool for appending (created when missing); false on failure.
    bool open();
    bool isOpen() const { return file_ != nullptr; }
    // Text without a line end; a CR LF or LF in the text ends a line.
    bool write(std::string_view cp437Text);
    bool writeLine(std::string_view cp437Text = {});
    void close();
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool pendingCr_ = false;
};

// The next free picture name in `directory` ("print-NNNNN.png"), counting
// from 1 past the highest number present.
std::string nextPrintScreenName(const std::string& directory = ".");

} // namespace platform
