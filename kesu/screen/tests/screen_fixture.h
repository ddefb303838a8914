#pragma once
// A headless machine for the screen tests: keys from a list, virtual time.
#include "platform/headless.h"
#include "platform/machine.h"
#include "tests/support/support.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kesu::test {

using testsupport::DosText;

// Plain key codes; ExtendedPress(c) stands for a key that sends 0 and then c.
struct TypedKey {
    bool isExtended = false;
    unsigned char code = 0;
};
inline TypedKey ExtendedPress(unsigned char code) {
    return {true, code};
}

inline std::vector<platform::ScriptStep> ScriptSteps(std::string_view typed,
                                                     std::vector<TypedKey> more = {}) {
    std::vector<platform::ScriptStep> steps;
    for (char c : typed)
        steps.push_back({platform::ScriptStep::Kind::Single, static_cast<std::uint8_t>(c)});
    for (TypedKey k : more)
        steps.push_back({k.isExtended ? platform::ScriptStep::Kind::Extended
                                      : platform::ScriptStep::Kind::Single,
                         k.code});
    return steps;
}

// A machine with a key script, made current for the object's lifetime.
class HeadlessScreen {
  public:
    explicit HeadlessScreen(std::vector<platform::ScriptStep> script = {},
                            platform::MachineOptions options = {})
        : frontend_(std::move(script)), machine_(frontend_, std::move(options)),
          current_(machine_) {}
    platform::Machine& machine() { return machine_; }
    platform::Graphics& graphics() { return machine_.graphics(); }

  private:
    platform::HeadlessFrontend frontend_;
    platform::Machine machine_;
    platform::CurrentMachine current_;
};

} // namespace kesu::test
