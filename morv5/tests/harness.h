#pragma once
// Runs morv5 code on a headless machine fed by a key script, in a folder of its own.
#include "platform/headless.h"
#include "platform/keyscript.h"
#include "platform/machine.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morv5::test {

using Screen = std::vector<std::string>; // 25 rows of UTF-8 text

// Records the screen every time the program waits for a key: screens[i] is what the
// player saw before typing key i of the script.
class RecordingFrontend : public platform::HeadlessFrontend {
  public:
    using platform::HeadlessFrontend::HeadlessFrontend;
    void waitForKey(platform::Machine& machine) override {
        screens.push_back(machine.screenText());
        platform::HeadlessFrontend::waitForKey(machine);
    }
    std::vector<Screen> screens;
};

// A key script built reply by reply; Reply returns the index of the reply's first key.
struct Script {
    std::string text;
    int keys = 0;
    int Reply(std::string_view answer) {
        const int at = keys;
        text += answer;
        text += "<Enter>";
        keys += static_cast<int>(answer.size()) + 1;
        return at;
    }
};

// Row `row` (from 1) without its trailing blanks.
inline std::string ScreenRow(const Screen& screen, int row) {
    std::string text = screen.at(static_cast<std::size_t>(row - 1));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace morv5::test
