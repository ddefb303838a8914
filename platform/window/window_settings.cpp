/*
 * Records the window's options as name and value pairs in the settings of FrontendOptions, then
 * folds those pairs into a WindowSettings. The two halves meet only through the option names, so a
 * name changed in one must change in the other.
 */
#include "platform/window/window_settings.h"

#include "platform/quote.h"

#include <stdexcept>

namespace platform {

// The returned handlers keep a reference to o, so it must outlive them.
std::vector<ProgramOption> windowProgramOptions(FrontendOptions& o) {
    auto keep = [&o](const char* name) {
        // Only the pointer is captured, which suits string literals.
        return [&o, name](const std::string& value) { o.settings.emplace_back(name, value); };
    };
    return {
        {"--fullscreen", "", "window: start in full screen (Alt+Enter or F11 switches)",
         keep("--fullscreen")},
        {"--integer-scaling", "", "window: whole-number pixel sizes (bigger bars)",
         keep("--integer-scaling")},
        {"--window-renderer", "NAME", "window: 'software' (default, small) or 'accelerated' (GPU)",
         [&o](const std::string& value) {
             // Checked before storing, so a refused value adds no entry.
             if (value != "software" && value != "accelerated")
                 throw std::invalid_argument(
                     "--window-renderer wants 'software' or 'accelerated', not '" +
                     quoteForMessage(value) + "'");
             o.settings.emplace_back("--window-renderer", value);
         }},
    };
}

WindowSettings windowSettings(const FrontendOptions& o) {
    WindowSettings s;
    for (const auto& [name, value] : o.settings) {
        if (name == "--fullscreen") s.fullscreen = true;
        if (name == "--integer-scaling") s.integerScaling = true;
        // The last entry wins: "accelerated" followed by "software" gives false.
        if (name == "--window-renderer") s.accelerated = value == "accelerated";
    }
    return s;
}

} // namespace platform
