#pragma once
// The game shell run in this process on a headless machine, in a scratch folder
// of fixture data files, so that a test can look at the screen right after one
// step of a flow (messages that the next menu would clear at once).
#include "fixture_data.h"

#include "platform/headless.h"
#include "platform/machine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kesu::test {

class ShellBench {
  public:
    // Writes the fixture data, enters the folder, makes a machine that reads
    // `keys`, loads the resource files and draws the frame.
    explicit ShellBench(const std::string& keys, const ScenarioChoice& scenario = {},
                        platform::MachineOptions options = {});
    ~ShellBench();
    ShellBench(const ShellBench&) = delete;
    ShellBench& operator=(const ShellBench&) = delete;

    platform::Machine& machine() { return *machine_; }
    const std::filesystem::path& folder() const { return folder_.path(); }
    // The files of the folder, sorted.
    std::vector<std::string> files() const;

    // Row `row` of window A (32 cells) and of window E (39 cells) as they stand now.
    std::string windowA(int row) const;
    std::string windowE(int row) const;
    // The colour of a pixel of the screen.
    int pixel(int x, int y) const;
    // Milliseconds of virtual time gone since the bench was made.
    long long elapsedMs();

  private:
    testsupport::CurrentScratchFolder folder_{"kesu_shell"};
    std::unique_ptr<platform::HeadlessFrontend> frontend_;
    std::unique_ptr<platform::Machine> machine_;
    std::unique_ptr<platform::CurrentMachine> current_;
    platform::Nanoseconds start_ = 0;
};

} // namespace kesu::test
