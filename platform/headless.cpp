/*
 * Stands in for a keyboard and a clock: key requests consume script steps, and time is a counter
 * that moves only when the program sleeps. Both key paths go through feedNextKey, which carries
 * out dump and print steps on its way to a key that can be queued. A blocking wait writes a dump
 * first and stops the program as soon as the script is used up; a poll stops it only after a long
 * run of empty answers. Dumps share one counter, so their file names show the order in which they
 * were written.
 */
#include "platform/headless.h"

#include "platform/machine.h"
#include "platform/png.h"
#include "runtime/program_stop.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace platform {

namespace {
// A program that keeps polling a used-up script is waiting for a key that
// never comes; after this many empty polls it is stopped like a blocking wait.
constexpr long kEmptyPollLimit = 1'000'000;

[[noreturn]] void exhausted() {
    throw runtime::ProgramStop(97, "key script exhausted");
}
} // namespace

HeadlessFrontend::HeadlessFrontend(std::vector<ScriptStep> script, std::string screensDir,
                                   TimeOfDay start)
    : script_(std::move(script)), screensDir_(std::move(screensDir)),
      start_(nanosecondsFrom(start)) {
    // mkdir creates only the last component, so the parent must exist; a path that is already
    // there is accepted.
    if (!screensDir_.empty() && mkdir(screensDir_.c_str(), 0755) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create the screens directory " + screensDir_ + ": " +
                                 std::strerror(errno));
}

bool HeadlessFrontend::feedNextKey(Machine& machine) {
    while (next_ < script_.size()) {
        // The index moves on before the step runs, so steps that queue nothing are consumed too.
        // For <Snap><PrtSc>a, one call writes a dump, prints the screen, queues 'a' and returns
        // true.
        const ScriptStep& step = script_[next_++];
        if (step.kind == KeyEvent::Kind::Snap)
            writeDump(machine);
        else if (machine.deliver(step))
            return true;
    }
    return false;
}

void HeadlessFrontend::waitForKey(Machine& machine) {
    writeDump(machine);
    if (!feedNextKey(machine)) exhausted();
}

void HeadlessFrontend::pollKeys(Machine& machine) {
    if (feedNextKey(machine)) {
        emptyPolls_ = 0;
        return;
    }
    // Only polls in a row count, since a delivered key sets the count back to 0.
    if (++emptyPolls_ >= kEmptyPollLimit) exhausted();
}

void HeadlessFrontend::sleepFor(Machine&, Nanoseconds duration) {
    // Returns at once. A zero or negative duration is ignored, so the virtual clock never runs
    // backwards.
    if (duration > 0) now_ += duration;
}

void HeadlessFrontend::finish(Machine& machine) {
    writeDump(machine);
}

void HeadlessFrontend::writeDump(const Machine& machine) {
    if (screensDir_.empty()) return;
    char number[16];
    // Incremented first, so the first dump is 00001.
    std::snprintf(number, sizeof number, "%05d", ++dumps_);
    std::string base = screensDir_ + "/" + number;
    if (machine.mode() == ScreenMode::Graphics &&
        !writeScreenPng(base + ".png", machine.graphics().frame()))
        throw runtime::ProgramStop(2, "cannot write the screen dump " + base + ".png");
    std::ofstream text(base + ".txt", std::ios::binary);
    for (const std::string& line : machine.screenText())
        text << line << '\n';
    // Flushing brings out write errors still held in the buffer; a failed open also ends up here.
    if (!text.flush())
        throw runtime::ProgramStop(2, "cannot write the screen dump " + base + ".txt");
}

std::vector<ScriptStep> loadKeyScript(const std::string& path) {
    // A folder opens like a file but reads as nothing: an empty script is not what was meant.
    std::error_code ignored;
    // The error_code overload does not throw: a missing path counts as no directory and is
    // reported by the open below.
    if (std::filesystem::is_directory(path, ignored))
        throw std::runtime_error("cannot read the key script " + path + ": " +
                                 std::strerror(EISDIR));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the key script " + path + ": " +
                                 std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return parseKeyScript(text.str(), path);
}

} // namespace platform
