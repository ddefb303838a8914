#pragma once
// The headless frontend: keys from a script, virtual time, screen dumps on
// request, no picture and no sound (the sound log is the machine's).
#include "platform/frontend.h"
#include "platform/keyscript.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class HeadlessFrontend : public Frontend {
  public:
    // `screensDir` empty: no dumps. `start`: the time of day at the start.
    HeadlessFrontend(std::vector<ScriptStep> script, std::string screensDir = {},
                     TimeOfDay start = kNoon);

    void present(const Machine&) override {}
    void waitForKey(Machine& machine) override;
    void pollKeys(Machine& machine) override;
    Nanoseconds now() override { return now_; }
    void sleepFor(Machine&, Nanoseconds duration) override;
    Nanoseconds startSinceMidnight() override { return start_; }
    void bell() override {}
    void playNote(int, Nanoseconds) override {}
    void finish(Machine& machine) override;
    void restore() override {}

    // Writes NNNNN.txt (and NNNNN.png while graphics is shown) into the screens
    // directory; nothing without one.
    void writeDump(const Machine& machine);

  private:
    // Runs <PrtSc> and <Snap> steps at the head of the script and queues the
    // next key; false when the script is used up.
    bool feedNextKey(Machine& machine);

    std::vector<ScriptStep> script_;
    std::size_t next_ = 0;
    std::string screensDir_;
    Nanoseconds start_;
    Nanoseconds now_ = 0;
    int dumps_ = 0;
    long emptyPolls_ = 0;
};

// The key script of a file; throws KeyScriptError (malformed) or
// std::runtime_error (unreadable).
std::vector<ScriptStep> loadKeyScript(const std::string& path);

} // namespace platform
