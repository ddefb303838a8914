// kesu-datacheck: checks kesu's data files against what the program needs.
//   kesu-datacheck DIR        the four files KESU.MNU, KESU.TXT, KESU.SPR, KESU.DAT in DIR
//   kesu-datacheck FILE...    single files, recognised by their names
//   --words LIST              also: no file uses a word of LIST ("WORD = INSTEAD" lines)
// Prints one line per problem and exits with status 1 when there is any.
#include "kesu/datacheck/datacheck.h"
#include "kesu/files/data_files.h"
#include "platform/command_line.h"
#include "platform/text_case.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

namespace {

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool IsScenario(const std::filesystem::path& file) {
    return platform::asciiUpper(file.filename().string()) == kesu::kScenarioFileName;
}

int Report(const std::string& file, const std::vector<kesu::datacheck::Problem>& problems) {
    for (const auto& p : problems) {
        std::cout << file;
        if (p.line > 0) std::cout << ":" << p.line;
        std::cout << ": " << p.text << "\n";
    }
    return static_cast<int>(problems.size());
}

} // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: kesu-datacheck [--words LIST] DIR | FILE...\n";
    std::optional<std::filesystem::path> wordList;
    const std::vector<platform::CommandLineOption> options = {
        {"--words", "LIST", "", [&](const std::string& v) { wordList = v; }},
        {"--help", "", "", [](const std::string&) {}, {}, true},
    };
    // Every other argument names a file or a folder, whatever it looks like.
    const platform::CommandLineRules rules{
        .valueAfterEquals = false,
        .takesOperands = true,
        .everythingElseIsAnOperand = true,
        .missingValue = [](const platform::CommandLineOption&) { return "--words needs a file"; },
    };
    platform::CommandLine line;
    try {
        line = platform::readCommandLine(argc, argv, options, rules);
    } catch (const platform::CommandLineError& e) {
        std::cerr << e.what() << "\n" << usage;
        return 2;
    }
    if (line.ended) {
        std::cout << usage;
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path p : line.operandsGiven)
        if (std::filesystem::is_directory(p))
            for (const char* name : kesu::kDataFiles)
                files.push_back(p / name);
        else
            files.push_back(p);
    if (files.empty()) {
        std::cerr << usage;
        return 2;
    }
    int problems = 0;
    std::vector<kesu::datacheck::AvoidedWord> words;
    if (wordList) {
        std::optional<std::string> list = ReadWhole(*wordList);
        std::vector<kesu::datacheck::Problem> listProblems;
        if (list)
            words = kesu::datacheck::readAvoidedWords(*list, listProblems);
        else
            listProblems.push_back({0, "cannot be read"});
        problems += Report(wordList->string(), listProblems);
    }
    for (const auto& file : files) {
        std::optional<std::string> bytes = ReadWhole(file);
        if (!bytes) {
            std::cout << file.string() << ": cannot be read\n";
            ++problems;
            continue;
        }
        problems += Report(file.string(), kesu::datacheck::fileProblems(file.string(), *bytes));
        // The scenario is no language's text: both sets share it.
        if (!IsScenario(file))
            problems += Report(file.string(), kesu::datacheck::avoidedWordProblems(*bytes, words));
    }
    if (problems == 0) std::cout << files.size() << " files checked: no problems\n";
    return problems == 0 ? 0 : 1;
}
