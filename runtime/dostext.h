#pragma once
// Reading DOS text files: code page 437 bytes kept as they are; CR LF, a lone
// LF and a lone CR each end a line; a Ctrl-Z or the physical end ends the file.
// Numbers are read as the scenario file wants them:
//  1. codes 0 to 32 before a number are passed over;
//  2. the number is the run of codes above 32 that follows; only its first 64
//     characters count for a real and 32 for an integer, the rest is passed over;
//  3. when a line end or the end of the file follows the number, that line end
//     is passed over too;
//  4. (the caller) after a block's last number, `skipLine` passes over the rest
//     of the line;
//  5. at the end of the file a number reads as 0.
// A bad number stops with error 106, a real too large for the 6-byte format
// with 205, an integer outside int16 with 106.
#include "runtime/real.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kesu {

// Which spellings of a real are accepted. Both take
// [+|-]digits[.digits][(E|e)[+|-]digits]; the lenient one also takes a point
// with no digits on one side (".5", "5."), as text files may hold them.
enum class RealGrammar { lenient, strict };

enum class DecimalStatus { ok, invalid, tooLarge };

struct DecimalReal {
    DecimalStatus status = DecimalStatus::invalid;
    Real value; // the nearest 6-byte real when status is ok
};

// The nearest 6-byte real of a decimal text, in one rounding (ties to even);
// a magnitude below the smallest becomes 0. Nothing stops the program here:
// the caller decides what an invalid or too large text means.
DecimalReal parseDecimalReal(std::string_view text, RealGrammar grammar = RealGrammar::lenient);

// [+|-]digits within int16, or nothing.
std::optional<std::int16_t> parseInt16(std::string_view text);

// No data file, key script or plan comes near this; a larger one is damaged.
inline constexpr std::size_t kDataFileLimit = 16 * 1024 * 1024;

class DosTextReader {
  public:
    static constexpr char kCtrlZ = 26;

    // Where a line ends: at CR or LF (kesu's reads), or at CR only, an LF
    // after it passed over (morv5's, as its interpreter read lines).
    enum class LineEnds { CrOrLf, Cr };

    // Reads from bytes in memory; `name` is used in the place of errors.
    explicit DosTextReader(std::string bytes, std::string name = "text",
                           LineEnds lineEnds = LineEnds::CrOrLf);
    // Reads a whole regular file; a missing file stops with error 2, a refused
    // one (or a directory, a FIFO, a device) with 5, a failing read with 100,
    // one larger than kDataFileLimit with 106, as a damaged file. The path is
    // taken as it stands: callers that want the old case-blind names resolve it first.
    static DosTextReader openFile(const std::filesystem::path& path);

    // At a Ctrl-Z or the physical end.
    bool eof() const noexcept;
    // At a line end (CR or LF) or at the end of the file.
    bool eoln() const noexcept;

    // One raw character; at the end of the file a Ctrl-Z, without moving.
    char readChar() noexcept;
    // The characters up to the line end, which is passed over.
    std::string readLine();
    // Passes over the rest of the line and its line end.
    void skipLine() noexcept;

    // A number by rules 1, 2, 3 and 5.
    Real readReal();
    std::int16_t readInteger();

    const std::string& name() const noexcept { return name_; }

  private:
    std::string token(std::size_t counted);
    void skipLineEnd() noexcept;

    std::string bytes_;
    std::string name_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0; // the first Ctrl-Z or the size
    LineEnds lineEnds_ = LineEnds::CrOrLf;
};

} // namespace kesu
