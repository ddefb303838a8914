// Placeholder until the window frontend lands: no window can be opened.
#include "platform/frontends.h"

#include <cstdlib>

namespace platform {

bool windowAvailable() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

std::unique_ptr<Frontend> makeWindowFrontend(const FrontendOptions&, std::string& whyNot) {
    whyNot = "the window frontend is not available in this build";
    return nullptr;
}

std::vector<ProgramOption> windowOptions(FrontendOptions&) {
    return {};
}

} // namespace platform
