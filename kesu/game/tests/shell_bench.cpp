/*
 * Sets up the shell on a headless machine over fixture files, then reads results back from the
 * rendered frame. The constructor's order matters: data before loading, current machine before the
 * shell calls, which take no machine argument.
 */
#include "shell_bench.h"

#include "kesu/files/menu_file.h"
#include "kesu/files/message_file.h"
#include "kesu/files/textblock_file.h"
#include "kesu/screen/layout.h"
#include "kesu/screen/windows.h"
#include "platform/keyscript.h"
#include "platform/screen_text.h"

#include <algorithm>

namespace kesu::test {

namespace fs = std::filesystem;

ShellBench::ShellBench(const std::string& keys, const ScenarioChoice& scenario,
                       platform::MachineOptions options) {
    WriteFixtureData(folder_.path(), scenario);
    frontend_ = std::make_unique<platform::HeadlessFrontend>(platform::parseKeyScript(keys));
    machine_ = std::make_unique<platform::Machine>(*frontend_, options);
    current_ = std::make_unique<platform::CurrentMachine>(*machine_);
    machine_->setGraphicsTextLayout(KesuScreenTextLayout());
    loadMenus();
    loadTextBlocks();
    loadMessages();
    InitScreen();
    DrawFrame();
    // Taken last, so virtual time spent on setup doesn't count in elapsedMs().
    start_ = machine_->now();
}

ShellBench::~ShellBench() {
    // Users go before what they refer to: current_ was built on *machine_, and machine_ on
    // *frontend_.
    current_.reset();
    machine_.reset();
    frontend_.reset();
}

std::vector<std::string> ShellBench::files() const {
    return testsupport::FileNames(folder_.path());
}

std::string ShellBench::windowA(int row) const {
    // Origin in pixels, size in 8-pixel cells: row 4, cell 31 starts at x = 62 + 248 = 310, y = 2
    // + 32 = 34.
    return platform::recogniseRowText(machine_->graphics().frame(), {62, 2, 32, 21}, row);
}

std::string ShellBench::windowE(int row) const {
    return platform::recogniseRowText(machine_->graphics().frame(), {2, 176, 39, 2}, row);
}

int ShellBench::pixel(int x, int y) const {
    return machine_->graphics().frame().at(x, y);
}

long long ShellBench::elapsedMs() {
    // Nanoseconds to whole milliseconds, cut not rounded: 2,999,999 ns gives 2.
    return (machine_->now() - start_) / 1'000'000;
}

} // namespace kesu::test
