#pragma once
// The program entry shared by both programs' main: frontend options, the
// frontend, the machine, the program body, and every program stop.
//
//   int main(int argc, char** argv) {
//       platform::ProgramInfo info{.name = "kesu", .version = KESU_VERSION, ...};
//       return platform::runProgram(argc, argv, info, [](platform::Machine& m) { ...; return 0; });
//   }
#include "platform/command_line.h"
#include "platform/machine.h"
#include "platform/screen_text.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Which frontend a program takes without options, when both could serve.
enum class PreferredFrontend : std::uint8_t { Window, TextTerminal };

// An option of the program's own (or of one frontend): given as "--width VALUE"
// or "--width=VALUE"; `apply` gets the value ("" for a flag) and may throw
// std::invalid_argument with a message for a bad one.
using ProgramOption = CommandLineOption;

struct ProgramInfo {
    std::string name;    // "kesu"
    std::string version; // the --version line after the name
    std::string summary; // first lines of --help
    PreferredFrontend preferred = PreferredFrontend::Window;
    std::vector<ProgramOption> options;
    // How the headless dumps and the terminal read the graphics screen as text.
    std::optional<ScreenTextLayout> graphicsLayout;
    // The notice after a print, in the program's language; {} is the file.
    std::string printNotice = "Printed to {}";
    // The notice when a picture could not be written; {} is the file tried.
    std::string printFailedNotice = "Not printed: {}";
    // The program's own files in its folder (patterns, any case): the sound
    // log may not be one of them, nor the key script.
    std::vector<std::string> ownFiles = {"printer.txt", "print-*.png"};
};

enum class FrontendKind : std::uint8_t { Default, Window, TextTerminal, Headless };

// The frontend options as parsed; the window and terminal frontends read their
// own settings (WindowSettings, TerminalSettings) from `settings`.
struct FrontendOptions {
    FrontendKind kind = FrontendKind::Default;
    std::string keysFile;   // --keys FILE
    std::string screensDir; // --screens DIR
    std::optional<TimeOfDay> clock;
    std::optional<std::uint64_t> freeSpace;
    std::string soundLog;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string programName;
};

// Reads the command line into `frontend` and the program's own options; false
// when it asked for --help or --version, which are then printed to `out`. A bad
// option throws CommandLineError with its message.
bool readProgramOptions(const std::vector<std::string>& arguments, const ProgramInfo& info,
                        FrontendOptions& frontend, std::ostream& out);

// Parses the options, makes the frontend and the machine, runs `body` with the
// machine current, and turns every end into an exit status: the body's result,
// 2 for bad options or no usable frontend, a ProgramStop's status (frontend
// restored first, then its message on standard error); after a CloseRequest of
// a signal the process ends by that signal. --help and --version print and return 0.
int runProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<int(Machine&)>& body);

} // namespace platform
