/*
 * Gives a test a scratch folder that lasts as long as its TempFolder, and helpers to read back a
 * screen row or the bytes of a file.
 */
#include "harness.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace morv5::test {

TempFolder::TempFolder(const std::string& name)
    : path(std::filesystem::temp_directory_path() /
           ("morv5_" + name + "_" + std::to_string(::getpid()))) {
    // A folder left by an earlier process with the same number would leak old files into this
    // test.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which in a destructor
    // would end the program.
    std::filesystem::remove_all(path, ignored);
}

std::string Row(const Screen& screen, int row) {
    std::string text = screen.at(static_cast<std::size_t>(row - 1));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace morv5::test
