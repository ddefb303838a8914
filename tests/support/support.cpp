#include "tests/support/support.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(std::string_view name)
    : path_(fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

CurrentScratchFolder::CurrentScratchFolder(std::string_view name)
    : ScratchFolder(name), previous_(fs::current_path()) {
    fs::current_path(path());
}

CurrentScratchFolder::~CurrentScratchFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace testsupport
