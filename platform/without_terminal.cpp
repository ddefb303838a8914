// A build without the terminal frontend: --terminal says so, and the programs
// fall back to the window or headless.
#include "platform/frontends.h"

namespace platform {

bool terminalAvailable() {
    return false;
}

std::unique_ptr<Frontend> makeTerminalFrontend(const FrontendOptions&, std::string& whyNot) {
    whyNot = "this build has no terminal frontend";
    return nullptr;
}

std::vector<ProgramOption> terminalOptions(FrontendOptions&) {
    return {};
}

} // namespace platform
