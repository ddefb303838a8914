#pragma once
// Small data files of our own for the shell's tests: a few menus, text blocks
// and messages, and a scenario village, written as DOS text into a directory.
#include "tests/support/support.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kesu::test {

using testsupport::DosLines;
using testsupport::DosText;

struct ScenarioChoice {
    // The four age classes (children, youths, adults, old people).
    std::vector<int> ageClasses{30, 20, 40, 10};
    double capital = 100000;
    double healthCarePercent = 0;
};

// Writes KESU.MNU, KESU.TXT, KESU.SPR and KESU.DAT into `dir`.
void WriteFixtureData(const std::filesystem::path& dir, const ScenarioChoice& scenario = {});

// The ten protocol header lines of the fixture text-block file.
std::vector<std::string> FixtureProtocolHeader();

} // namespace kesu::test
