// The kept fuzz inputs, replayed through the same checks as the fuzzer's.
#include "tests/fuzz/checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace reliability {
namespace {

namespace fs = std::filesystem;

// Takes one FuzzTarget per test, so a target listed in AllTargets() is replayed here without
// further code.
class Corpus : public testing::TestWithParam<FuzzTarget> {};

TEST_P(Corpus, EveryKeptInputHolds) {
    const fs::path dir = fs::path(RELIABILITY_CORPUS) / GetParam().name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files.push_back(entry.path());
    // directory_iterator promises no order; sorting keeps failure reports comparable between runs.
    std::sort(files.begin(), files.end());
    // Without this an empty folder would pass, having checked nothing.
    ASSERT_FALSE(files.empty()) << "no inputs kept in " << dir;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        // An empty file sets failbit on bytes, yet str() still gives the empty input.
        bytes << in.rdbuf();
        // A throw is reported with its file and the loop goes on to the rest.
        EXPECT_NO_THROW(GetParam().check(bytes.str())) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, Corpus, testing::ValuesIn(AllTargets()),
                         [](const testing::TestParamInfo<FuzzTarget>& info) {
                             // GoogleTest takes only unique names of letters, digits and
                             // underscores here.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace reliability
