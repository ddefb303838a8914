// kesu-datacheck: checks kesu's data files against what the program needs.
//   kesu-datacheck DIR        the four files KESU.MNU, KESU.TXT, KESU.SPR, KESU.DAT in DIR
//   kesu-datacheck FILE...    single files, recognised by their names
// Prints one line per problem and exits with status 1 when there is any.
#include "kesu/datacheck/datacheck.h"
#include "kesu/files/data_files.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: kesu-datacheck DIR | FILE...\n";
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path p = argv[i];
        if (std::filesystem::is_directory(p))
            for (const char* name : kesu::kDataFiles)
                files.push_back(p / name);
        else
            files.push_back(p);
    }
    int problems = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cout << file.string() << ": cannot be read\n";
            ++problems;
            continue;
        }
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const auto& p : kesu::datacheck::fileProblems(file.string(), bytes)) {
            std::cout << file.string();
            if (p.line > 0) std::cout << ":" << p.line;
            std::cout << ": " << p.text << "\n";
            ++problems;
        }
    }
    if (problems == 0) std::cout << files.size() << " files checked: no problems\n";
    return problems == 0 ? 0 : 1;
}
