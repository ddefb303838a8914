// A build without the window frontend: --window says so, and the programs
// fall back to the terminal or headless.
#include "platform/frontends.h"

namespace platform {

bool windowAvailable() {
    return false;
}

std::unique_ptr<Frontend> makeWindowFrontend(const FrontendOptions&, std::string& whyNot) {
    whyNot = "this build has no window frontend";
    return nullptr;
}

std::vector<ProgramOption> windowOptions(FrontendOptions&) {
    return {};
}

} // namespace platform
