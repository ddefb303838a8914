/*
 * Runs a dialogue in this process on a headless machine fed by a key script, and reads the
 * framebuffer back as text so that tests can compare what was on screen. The recording front end
 * stores a snapshot of three text grids at each key wait, bell and sleep longer than zero. When
 * the dialogue returns, one more snapshot is taken; then the machine goes out of scope and its
 * sound log is read from a scratch folder.
 */
#include "kesu/planning/tests/dialogue_harness.h"
#include "tests/support/support.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include <gtest/gtest.h>

#include "kesu/screen/screen.h"
#include "platform/keyscript.h"
#include "platform/recognise.h"
#include "runtime/dostext.h"

namespace kesu::test {
namespace {

const platform::TextGrid kGridM{2, 2, 7, 21};
const platform::TextGrid kGridA{62, 2, 32, 21};
const platform::TextGrid kGridE{2, 176, 39, 2};

std::vector<std::string> TextRows(const platform::Framebuffer& frame,
                                  const platform::TextGrid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.rows; ++r)
        rows.push_back(platform::recogniseRowText(frame, grid, r));
    return rows;
}

ScreenSnapshot Snap(const platform::Machine& m, ScreenSnapshot::Kind kind, long long pausedMs) {
    const platform::Framebuffer& frame = m.graphics().frame();
    return {kind, pausedMs, TextRows(frame, kGridM), TextRows(frame, kGridA),
            TextRows(frame, kGridE)};
}

class RecordingFrontend : public platform::HeadlessFrontend {
  public:
    RecordingFrontend(std::vector<platform::ScriptStep> script, std::function<void(int)> onKeyWait)
        : HeadlessFrontend(std::move(script)), onKeyWait_(std::move(onKeyWait)) {}

    // The machine is constructed with the front end, so the pointer can only be set afterwards.
    // bell() gets no machine argument and dereferences it, so this must run before the dialogue.
    void attach(platform::Machine& m) { machine_ = &m; }

    void waitForKey(platform::Machine& m) override {
        events.push_back(Snap(m, ScreenSnapshot::Kind::KeyWait, 0));
        // Runs after the snapshot, so a change made by the callback shows at the next event at the
        // earliest.
        if (onKeyWait_) onKeyWait_(++keyWaits_);
        HeadlessFrontend::waitForKey(m);
    }
    void bell() override { events.push_back(Snap(*machine_, ScreenSnapshot::Kind::Ring, 0)); }
    void sleepFor(platform::Machine& m, platform::Nanoseconds d) override {
        // A sleep of zero leaves no event. Nanoseconds are cut to whole milliseconds:
        // 2,000,000,000 gives 2000.
        if (d > 0) events.push_back(Snap(m, ScreenSnapshot::Kind::Pause, d / 1'000'000));
        HeadlessFrontend::sleepFor(m, d);
    }

    std::vector<ScreenSnapshot> events;

  private:
    std::function<void(int)> onKeyWait_;
    platform::Machine* machine_ = nullptr;
    int keyWaits_ = 0;
};

DosTextReader Fixture(const char* name) {
    return DosTextReader::openFile(testsupport::Fixture(std::string("planning/") + name));
}

using testsupport::FileBytes;

} // namespace

std::vector<ScreenSnapshot> PlayResult::Of(ScreenSnapshot::Kind kind) const {
    std::vector<ScreenSnapshot> found;
    for (const ScreenSnapshot& s : events)
        if (s.kind == kind) found.push_back(s);
    return found;
}

std::string ShownCells(const ScreenSnapshot& s, int x, int y, int n) {
    // Pixels become cells of 8: x 168, y 112 reads row 14 from column 21. A row outside the grid
    // throws.
    const std::string& row = s.a.at(static_cast<std::size_t>(y / 8));
    return row.substr(static_cast<std::size_t>(x / 8), static_cast<std::size_t>(n));
}

void LoadFixtureResources() {
    static bool loaded = false;
    if (loaded) return;
    DosTextReader menus = Fixture("KESU.MNU");
    readMenus(menus);
    DosTextReader blocks = Fixture("KESU.TXT");
    readTextBlocks(blocks);
    DosTextReader messages = Fixture("KESU.SPR");
    readMessages(messages);
    loaded = true;
}

PlayResult PlayDialogue(std::string_view script, const std::function<void()>& dialogue,
                        const std::function<void(int)>& onKeyWait) {
    LoadFixtureResources();
    const testsupport::ScratchFolder logs("planning_sound");
    const std::string soundLog = (logs / "sound.log").string();
    RecordingFrontend frontend(platform::parseKeyScript(script), onKeyWait);
    PlayResult result;
    {
        platform::MachineOptions options;
        options.soundLog = soundLog;
        platform::Machine machine(frontend, options);
        frontend.attach(machine);
        platform::CurrentMachine current(machine);
        machine.enterGraphics();
        DrawFrame();
        dialogue();
        // Kept apart from the events, so Of(KeyWait) does not count it although it carries that
        // kind.
        result.last = Snap(machine, ScreenSnapshot::Kind::KeyWait, 0);
    }
    result.events = std::move(frontend.events);
    result.soundLog = FileBytes(soundLog);
    return result;
}

} // namespace kesu::test
