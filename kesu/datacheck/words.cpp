#include "kesu/datacheck/datacheck.h"

#include "kesu/screen/menus.h"
#include "tools/data_source.h"

#include <cstddef>

namespace kesu::datacheck {
namespace {

// Letters of code page 437 as the texts use them: a to z, the accented
// letters 128 to 165 and the sharp s.
bool isLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 128 && c <= 165) || c == 225;
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The size check above also keeps b[i] in range.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpCaseUmlaut(a[i]) != UpCaseUmlaut(b[i])) return false;
    return true;
}

std::string trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    // Without this return a blank string would reach substr with npos as its start, which throws.
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// The lines of DOS bytes, without their line ends.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final line end adds no empty line: "a\r\nb\r\n" gives a and b, but "a\n\nb" gives a, an
    // empty line and b.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

std::vector<AvoidedWord> readAvoidedWords(std::string_view utf8, std::vector<Problem>& problems) {
    const tools::Converted converted = tools::convertText(utf8);
    if (!converted.error.empty()) {
        problems.push_back({0, converted.error});
        return {};
    }
    std::vector<AvoidedWord> words;
    int lineNo = 0;
    for (const std::string& line : linesOf(converted.bytes)) {
        ++lineNo;
        // A # marks a remark only in the first column; after a blank it falls through to the
        // checks and is reported.
        if (trimmed(line).empty() || line[0] == '#') continue;
        const std::size_t equals = line.find('=');
        AvoidedWord w;
        if (equals != std::string::npos) {
            w.word = trimmed(std::string_view(line).substr(0, equals));
            w.instead = trimmed(std::string_view(line).substr(equals + 1));
        }
        // An entry must be a single run of letters, because avoidedWordProblems compares whole
        // runs and would never match one with a blank or hyphen.
        bool oneWord = !w.word.empty();
        for (char c : w.word)
            oneWord = oneWord && isLetter(static_cast<unsigned char>(c));
        if (!oneWord || w.instead.empty()) {
            problems.push_back({lineNo, "not WORD = WHAT THE TEXTS SAY INSTEAD"});
            continue;
        }
        words.push_back(w);
    }
    return words;
}

std::vector<Problem> avoidedWordProblems(const std::string& bytes,
                                         const std::vector<AvoidedWord>& words) {
    std::vector<Problem> problems;
    int lineNo = 0;
    for (const std::string& line : linesOf(bytes)) {
        ++lineNo;
        std::size_t i = 0;
        while (i < line.size()) {
            if (!isLetter(static_cast<unsigned char>(line[i]))) {
                ++i;
                continue;
            }
            // Takes the longest run of letters, so an avoided "cat" is not found inside "cats".
            std::size_t end = i;
            while (end < line.size() && isLetter(static_cast<unsigned char>(line[end])))
                ++end;
            const std::string_view word = std::string_view(line).substr(i, end - i);
            for (const AvoidedWord& w : words)
                if (sameLetters(word, w.word))
                    problems.push_back({lineNo, "\"" + std::string(word) +
                                                    "\" is a word these texts avoid: they say \"" +
                                                    w.instead + "\""});
            i = end;
        }
    }
    return problems;
}

} // namespace kesu::datacheck
