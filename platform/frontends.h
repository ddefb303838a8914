#pragma once
// Making the frontends (library platform_frontends). The window and terminal
// frontends live in platform/window/ and platform/terminal/; each defines the
// three functions of its kind.
#include "platform/frontend.h"
#include "platform/program.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// True when a display for a window can be reached.
bool windowAvailable();
// Null with `whyNot` filled when the window cannot be opened.
std::unique_ptr<Frontend> makeWindowFrontend(const FrontendOptions& options, std::string& whyNot);
// The window frontend's own options; their values go to FrontendOptions::settings.
std::vector<ProgramOption> windowOptions(FrontendOptions& options);

// True when standard input and output are one terminal.
bool terminalAvailable();
std::unique_ptr<Frontend> makeTerminalFrontend(const FrontendOptions& options, std::string& whyNot);
std::vector<ProgramOption> terminalOptions(FrontendOptions& options);

} // namespace platform
