// Placeholder until the terminal frontend lands: no terminal can be used.
#include "platform/frontends.h"

#include <unistd.h>

namespace platform {

bool terminalAvailable() {
    return isatty(0) && isatty(1);
}

std::unique_ptr<Frontend> makeTerminalFrontend(const FrontendOptions&, std::string& whyNot) {
    whyNot = "the terminal frontend is not available in this build";
    return nullptr;
}

std::vector<ProgramOption> terminalOptions(FrontendOptions&) {
    return {};
}

} // namespace platform
