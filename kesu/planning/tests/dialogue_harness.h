#pragma once
// Plays a planning dialogue headless in this process: the fixture resource
// files loaded, a key script, and what the screen showed at every key wait,
// bell and pause.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kesu/model/village_state.h"
#include "platform/headless.h"
#include "platform/machine.h"

namespace kesu::test {

struct ScreenSnapshot {
    enum class Kind { KeyWait, Ring, Pause };
    Kind kind = Kind::KeyWait;
    long long pausedMs = 0;
    std::vector<std::string> m; // 21 rows of 7 characters
    std::vector<std::string> a; // 21 rows of 32 characters
    std::vector<std::string> e; // 2 rows of 39 characters
};

struct PlayResult {
    std::vector<ScreenSnapshot> events;
    ScreenSnapshot last; // the screen when the dialogue returned
    std::string soundLog;

    // The snapshots of one kind, in order.
    std::vector<ScreenSnapshot> Of(ScreenSnapshot::Kind kind) const;
};

// `n` characters of window A's row y / 8 from column x / 8.
std::string ShownCells(const ScreenSnapshot& s, int x, int y, int n);

// The fixture menus, text blocks and messages, read once.
void LoadFixtureResources();

// Runs `dialogue` on the keys of `script` (key-script syntax). `onKeyWait` is
// called at every key wait with its number (from 1), before the next key is
// given, so a test can change the village behind the dialogue's back.
PlayResult PlayDialogue(std::string_view script, const std::function<void()>& dialogue,
                        const std::function<void(int)>& onKeyWait = {});

} // namespace kesu::test
