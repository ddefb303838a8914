#pragma once
// The window's options and how they are read back from FrontendOptions.
#include "platform/program.h"

#include <vector>

namespace platform {

struct WindowSettings {
    bool fullscreen = false;     // --fullscreen
    bool integerScaling = false; // --integer-scaling
    bool accelerated = false;    // --window-renderer accelerated
    bool operator==(const WindowSettings&) const = default;
};

std::vector<ProgramOption> windowProgramOptions(FrontendOptions& options);
WindowSettings windowSettings(const FrontendOptions& options);

} // namespace platform
