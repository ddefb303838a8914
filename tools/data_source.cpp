/*
 * Converts UTF-8 source text into code page 437 lines ended by CR LF, or into an error that names
 * a line. Both converters first decode the whole source into lines of code points, then encode
 * line by line, appending to the result. The plain one keeps each line; the scenario one walks the
 * blocks of kScenarioBlocks, takes the next entry left after comments and blanks are stripped,
 * checks it by the block's kind and writes it. The first fault ends the work.
 */
#include "tools/data_source.h"

#include "kesu/model/scenario.h"
#include "platform/cp437.h"

#include <charconv>
#include <vector>

namespace kesu::tools {
namespace {

std::string lineError(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

std::string hex(char32_t c) {
    static const char* digits = "0123456789ABCDEF";
    std::string s = "U+";
    // Four hexadecimal digits at least, more above the basic plane (U+1F600).
    const int top = c > 0xFFFFF ? 20 : c > 0xFFFF ? 16 : 12;
    for (int shift = top; shift >= 0; shift -= 4)
        s += digits[(c >> shift) & 0xF];
    return s;
}

// Splits UTF-8 into lines of code points; reports malformed UTF-8.
struct LineList {
    std::vector<std::u32string> lines;
    std::string error;
};

LineList decode(std::string_view in) {
    LineList out;
    std::u32string line;
    int lineNo = 1;
    // The loop has no step of its own: decodeUtf8 moves i past each character it reads.
    for (std::size_t i = 0; i < in.size();) {
        auto c = platform::decodeUtf8(in, i);
        if (!c) {
            out.error = lineError(lineNo, "the source is not valid UTF-8");
            return out;
        }
        if (*c == U'\n') {
            if (!line.empty() && line.back() == U'\r') line.pop_back();
            out.lines.push_back(line);
            line.clear();
            ++lineNo;
        } else {
            line += *c;
        }
    }
    // A last line without LF still counts, while a final LF adds no empty line after it.
    if (!line.empty()) {
        if (line.back() == U'\r') line.pop_back();
        out.lines.push_back(line);
    }
    return out;
}

// One line in code page 437, or an error naming the character.
bool encodeLine(const std::u32string& line, int lineNo, std::string& bytes, std::string& error) {
    for (char32_t c : line) {
        auto b = cp437FromUnicode(c);
        if (!b) {
            error = lineError(lineNo, c == U'\t'
                                          ? std::string("a tab; use blanks")
                                          : "character " + hex(c) + " has no code page 437 form");
            return false;
        }
        bytes += static_cast<char>(*b);
    }
    bytes += "\r\n";
    return true;
}

std::u32string trim(const std::u32string& s) {
    // Only blanks go; a tab stays in the entry and is refused later.
    std::size_t a = s.find_first_not_of(U' ');
    if (a == std::u32string::npos) return {};
    std::size_t b = s.find_last_not_of(U' ');
    return s.substr(a, b - a + 1);
}

bool isDigits(std::u32string_view s) {
    if (s.empty()) return false;
    for (char32_t c : s)
        if (c < U'0' || c > U'9') return false;
    return true;
}

// The spellings the scenario reader takes for sure: plain decimal notation with
// an optional sign, fraction and exponent.
bool isReal(std::u32string_view s) {
    if (!s.empty() && (s[0] == U'+' || s[0] == U'-')) s.remove_prefix(1);
    std::size_t e = s.find_first_of(U"eE");
    // "-1.5e-3" has lost its sign here and splits into the mantissa "1.5" and the exponent "-3".
    // Without an e, substr(0, npos) takes everything.
    std::u32string_view mant = s.substr(0, e);
    std::size_t dot = mant.find(U'.');
    // Digits are required on both sides of a dot, so ".5" and "5." are refused.
    if (!isDigits(mant.substr(0, dot))) return false;
    if (dot != std::u32string_view::npos && !isDigits(mant.substr(dot + 1))) return false;
    if (e == std::u32string_view::npos) return true;
    std::u32string_view ex = s.substr(e + 1);
    if (!ex.empty() && (ex[0] == U'+' || ex[0] == U'-')) ex.remove_prefix(1);
    return isDigits(ex);
}

bool isInt16(std::u32string_view s) {
    std::u32string_view d = s;
    if (!d.empty() && (d[0] == U'+' || d[0] == U'-')) d.remove_prefix(1);
    // Five digits at most keep the sum within 99999, which fits a long; leading zeros count, so
    // "000001" is refused. A non-empty d also makes s[0] valid further down.
    if (!isDigits(d) || d.size() > 5) return false;
    long v = 0;
    for (char32_t c : d)
        v = v * 10 + static_cast<long>(c - U'0');
    // The negative side reaches one further: "-32768" passes, "32768" does not.
    return s[0] == U'-' ? v <= 32768 : v <= 32767;
}

} // namespace

std::optional<unsigned char> cp437FromUnicode(char32_t c) {
    // Codes below 32 and 127 are control characters in a text file, whatever
    // the screen shows for them.
    auto code = platform::unicodeToCp437(c);
    if (!code || *code < 32 || *code == 127) return std::nullopt;
    return *code;
}

Converted convertText(std::string_view utf8) {
    Converted out;
    LineList lines = decode(utf8);
    if (!lines.error.empty()) {
        out.error = lines.error;
        return out;
    }
    for (std::size_t i = 0; i < lines.lines.size(); ++i)
        if (!encodeLine(lines.lines[i], static_cast<int>(i + 1), out.bytes, out.error)) {
            // The lines before the fault, and part of the faulty one, are already in there.
            out.bytes.clear();
            return out;
        }
    return out;
}

Converted convertScenario(std::string_view utf8) {
    // The layout is the reader's, so the converter and the game cannot disagree.
    Converted out;
    LineList lines = decode(utf8);
    if (!lines.error.empty()) {
        out.error = lines.error;
        return out;
    }
    // The index of the next unread line, shared by all blocks, so each entry is searched for where
    // the one before it ended.
    std::size_t next = 0;
    auto fail = [&](int lineNo, const std::string& what) {
        out.bytes.clear();
        out.error = lineError(lineNo, what);
        return out;
    };
    for (const ScenarioBlock& block : kScenarioBlocks) {
        if (!block.separator.empty() &&
            !encodeLine(std::u32string(block.separator.begin(), block.separator.end()), 0,
                        out.bytes, out.error))
            return out;
        for (int k = 1; k <= block.count; ++k) {
            std::u32string entry;
            // Stands when no line is left to read: the error then names the last line of the
            // source.
            int lineNo = static_cast<int>(lines.lines.size());
            while (next < lines.lines.size()) {
                lineNo = static_cast<int>(next + 1);
                std::u32string line = lines.lines[next++];
                // The comment is cut before trimming, so "12  # note" gives "12", and a line with
                // only a comment becomes empty and is passed over. For the same reason a name
                // cannot contain a '#'.
                std::size_t hash = line.find(U'#');
                if (hash != std::u32string::npos) line.erase(hash);
                entry = trim(line);
                if (!entry.empty()) break;
            }
            if (entry.empty())
                return fail(lineNo, "the source ends before " + std::string(block.what) + " " +
                                        std::to_string(k));
            if (block.entry == ScenarioEntry::Real && !isReal(entry))
                return fail(lineNo, std::string(block.what) + " " + std::to_string(k) +
                                        " is not a decimal number");
            if (block.entry == ScenarioEntry::Integer && !isInt16(entry))
                return fail(lineNo, std::string(block.what) + " " + std::to_string(k) +
                                        " is not a whole number from -32768 to 32767");
            if (block.entry == ScenarioEntry::Label) {
                constexpr auto length = static_cast<std::size_t>(kIndicatorNameLength);
                // Counted in code points, each of which becomes one byte, so the padded name has
                // this same length in the file.
                if (entry.size() > length)
                    return fail(lineNo, "an indicator name holds at most " +
                                            std::to_string(kIndicatorNameLength) + " characters");
                entry.resize(length, U' '); // the reader takes exactly these
            }
            if (!encodeLine(entry, lineNo, out.bytes, out.error)) {
                out.bytes.clear();
                return out;
            }
        }
    }
    // Only comments and empty lines may follow the last entry. next has already moved past the
    // line being looked at, which makes it that line's number counted from 1.
    while (next < lines.lines.size()) {
        std::u32string line = lines.lines[next++];
        std::size_t hash = line.find(U'#');
        if (hash != std::u32string::npos) line.erase(hash);
        if (!trim(line).empty())
            return fail(static_cast<int>(next), "more entries than the scenario file holds");
    }
    return out;
}

} // namespace kesu::tools
