#pragma once
// Checks kesu's data files against what the program needs of them. Used by the
// kesu-datacheck tool (for anyone who edits the files) and by the tests.
#include <string>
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

} // namespace kesu::datacheck
