/*
 * Checks how the window's command line options become its settings, and how a bad option or a
 * missing display is refused. Good options are applied directly to a FrontendOptions, a bad one
 * goes through runProgram as a whole command line, and the last test asks for a window with no
 * display to open it on.
 */
#include "platform/frontends.h"
#include "platform/program.h"
#include "platform/window/window_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

WindowSettings settingsOf(const std::vector<std::pair<std::string, std::string>>& given) {
    FrontendOptions o;
    std::vector<ProgramOption> options = windowProgramOptions(o);
    // Options are applied in the order given, so a repeated one overrides the earlier value. A
    // name that matches no option is passed over silently.
    for (const auto& [name, value] : given)
        for (const ProgramOption& option : options)
            if (option.name == name) option.apply(value);
    return windowSettings(o);
}

TEST(WindowSettings, OptionsGiveTheSettings) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> given;
        WindowSettings expected;
    };
    for (const Case& c : {
             Case{{}, {false, false, false}}, Case{{{"--fullscreen", ""}}, {true, false, false}},
             Case{{{"--integer-scaling", ""}}, {false, true, false}},
             Case{{{"--window-renderer", "accelerated"}}, {false, false, true}},
             Case{{{"--window-renderer", "accelerated"}, {"--window-renderer", "software"}},
                  {false, false, false}}, // the last one given holds
         })
        EXPECT_EQ(settingsOf(c.given), c.expected) << c.given.size();
}

TEST(WindowSettings, UnknownRendererIsABadOption) {
    char name[] = "prog", headless[] = "--headless", renderer[] = "--window-renderer=fast";
    char* argv[] = {name, headless, renderer};
    ProgramInfo info;
    info.name = "prog";
    bool ran = false;
    testing::internal::CaptureStderr();
    // The bad value must end the run with status 2 before the program's body is called; `ran`
    // would show a body that started.
    int status = runProgram(3, argv, info, [&](Machine&) {
        ran = true;
        return 0;
    });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(ran);
    EXPECT_NE(err.find("--window-renderer wants 'software' or 'accelerated', not 'fast'"),
              std::string::npos)
        << err;
}

} // namespace
} // namespace platform

namespace platform {
namespace {

TEST(WindowWithoutDisplay, IsRefusedWithAReason) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // A driver named here could open a window without either display variable, so it has to go
    // too. The variables stay unset for later tests in this process.
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(windowAvailable());
    FrontendOptions o;
    o.programName = "prog";
    std::string whyNot;
    EXPECT_EQ(makeWindowFrontend(o, whyNot), nullptr);
    EXPECT_NE(whyNot, "");
}

} // namespace
} // namespace platform
