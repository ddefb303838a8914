#pragma once
// Checks kesu's data files against what the program needs of them. Used by the
// kesu-datacheck tool (for anyone who edits the files) and by the tests.
#include <string>
#include <string_view>
#include <vector>

namespace kesu::datacheck {

struct Problem {
    int line; // 1-based line of the file, 0 when the problem concerns the whole file
    std::string text;
};

// Each takes the exact bytes of the file.
std::vector<Problem> menuProblems(const std::string& bytes);
std::vector<Problem> textBlockProblems(const std::string& bytes);
std::vector<Problem> messageProblems(const std::string& bytes);
std::vector<Problem> scenarioProblems(const std::string& bytes);

// Picks the check by the file's name (KESU.MNU, KESU.TXT, KESU.SPR, KESU.DAT,
// in any case); an unknown name is itself a problem.
std::vector<Problem> fileProblems(const std::string& name, const std::string& bytes);

// One word for one thing: a word that a data set's texts do not use, and the
// word they use for that thing instead (code page 437).
struct AvoidedWord {
    std::string word;
    std::string instead;
};

// The list of a data set, UTF-8: "WORD = INSTEAD" on each line, blank lines
// and lines beginning with # between them. A malformed line is a problem.
std::vector<AvoidedWord> readAvoidedWords(std::string_view utf8, std::vector<Problem>& problems);
// Every line of a data file, comments included, in which an avoided word
// stands as a whole word, in any case.
std::vector<Problem> avoidedWordProblems(const std::string& bytes,
                                         const std::vector<AvoidedWord>& words);

} // namespace kesu::datacheck
