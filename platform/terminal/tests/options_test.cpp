/*
 * Checks how the terminal's command line options end up in its settings. Each test applies options
 * by name to a FrontendOptions and reads the result back through terminalSettings(), or expects an
 * exception and no stored setting.
 */
#include "platform/frontends.h"
#include "platform/terminal/terminal_frontend.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform::terminal {
namespace {

// Applies the first option of that name and returns, so FAIL() is reached only when no name
// matches. FAIL() leaves this function alone; the calling test goes on.
void apply(FrontendOptions& o, const std::string& name, const std::string& value) {
    for (const ProgramOption& option : terminalOptions(o))
        if (option.name == name) return option.apply(value);
    FAIL() << "no option " << name;
}

TEST(TerminalOptionsTest, ChooseGraphicsAndColours) {
    struct Case {
        const char* option;
        GraphicsChoice expected;
    };
    for (Case c : {Case{"kitty", GraphicsChoice::Kitty}, Case{"sixel", GraphicsChoice::Sixel},
                   Case{"text", GraphicsChoice::Text}}) {
        SCOPED_TRACE(c.option);
        // Fresh options for each value, so that a choice from an earlier round cannot make this
        // one pass.
        FrontendOptions o;
        apply(o, "--terminal-graphics", c.option);
        EXPECT_EQ(terminalSettings(o).graphicsChoice, c.expected) << c.option;
        // Choosing the graphics must leave the colours to detection.
        EXPECT_EQ(terminalSettings(o).colours, ColourChoice::Detect);
    }
    FrontendOptions o;
    EXPECT_EQ(terminalSettings(o).graphicsChoice, GraphicsChoice::Detect);
    apply(o, "--terminal-colours", "16");
    EXPECT_EQ(terminalSettings(o).colours, ColourChoice::Ansi16);
    apply(o, "--terminal-colours", "truecolour");
    EXPECT_EQ(terminalSettings(o).colours, ColourChoice::Truecolour);
}

TEST(TerminalOptionsTest, AnUnknownValueIsRefusedWithTheChoices) {
    for (const char* name : {"--terminal-graphics", "--terminal-colours"}) {
        SCOPED_TRACE(name);
        FrontendOptions o;
        try {
            apply(o, name, "ascii");
            // Reached only when apply() did not throw.
            ADD_FAILURE() << name << " took 'ascii'";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("not 'ascii'"), std::string::npos) << e.what();
        }
        // A refused value must leave nothing behind in the options.
        EXPECT_TRUE(o.settings.empty());
    }
}

} // namespace
} // namespace platform::terminal
