#include "platform/headless.h"

#include "platform/machine.h"
#include "platform/png.h"
#include "platform/quote.h"
#include "platform/safe_file.h"
#include "runtime/dostext.h"
#include "runtime/program_stop.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>

namespace platform {

namespace {
constexpr std::size_t kKeyScriptLimit = kesu::kDataFileLimit;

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
    if (!screensDir_.empty() && mkdir(screensDir_.c_str(), 0755) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create the screens directory " +
                                 quoteForMessage(screensDir_, 200) + ": " + std::strerror(errno));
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
    std::snprintf(number, sizeof number, "%05d", ++dumps_);
    std::string base = screensDir_ + "/" + number;
    if (machine.mode() == ScreenMode::GraphicsMode &&
        !writeScreenPng(base + ".png", machine.graphics().frame()))
        throw runtime::ProgramStop(2, "cannot write the screen dump " + base + ".png");
    // Through the safe writer: a link planted at the name is replaced, not written through.
    std::string text;
    for (const std::string& line : machine.screenText())
        text += line + '\n';
    if (replaceFile(base + ".txt", text) != 0)
        throw runtime::ProgramStop(2, "cannot write the screen dump " + base + ".txt");
    // What a chart shows in words, beside its screen (not .txt: that is the screen's own text).
    if (!machine.screenSummary().empty()) {
        std::string summary;
        for (const std::string& line : machine.screenSummary())
            summary += line + '\n';
        if (replaceFile(base + ".chart", summary) != 0)
            throw runtime::ProgramStop(2, "cannot write the screen dump " + base + ".chart");
    }
}

std::vector<ScriptStep> loadKeyScript(const std::string& path) {
    // A file, or a pipe given on purpose (--keys /dev/stdin); never a device
    // such as /dev/zero, and never more than any real script.
    std::string text;
    const int err = readNamedInput(path, text, kKeyScriptLimit, true);
    if (err != 0)
        throw std::runtime_error("cannot read the key script " + quoteForMessage(path, 200) + ": " +
                                 (err == EFBIG    ? std::string("larger than 16 MB")
                                  : err == EACCES ? std::string("not a file or a pipe")
                                                  : std::string(std::strerror(err))));
    return parseKeyScript(text, quoteForMessage(path, 200));
}

} // namespace platform
