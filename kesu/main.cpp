// kesu: the village planning game. Without options it plays as it always did;
// the options only choose how the old PC's screen and keyboard are stood in for.
#include "kesu/game/clock_time.h"
#include "kesu/game/startup.h"
#include "kesu/screen/layout.h"
#include "platform/clock.h"
#include "platform/program.h"
#include "platform/quote.h"

#include <stdexcept>

int main(int argc, char** argv) {
    platform::ProgramInfo info;
    info.name = "kesu";
    // KESU.* takes in the scenario file KESU.DAT, while *.spl and *.pkl match the saved games and
    // protocols that the summary below names, so a changed file name has to be changed here too.
    info.ownFiles = {"KESU.*", "*.spl", "*.pkl", "*.lck", "printer.txt", "print-*.png"};
    info.version = KESU_VERSION;
    info.summary = "kesu - plan and run a village in a dry farming-and-herding region.\n"
                   "Plays in the current directory, which holds KESU.MNU, KESU.TXT, KESU.SPR\n"
                   "and KESU.DAT and receives the saved games (NAME.spl) and protocols (NAME.pkl).";
    info.preferred = platform::PreferredFrontend::Window;
    info.graphicsLayout = kesu::KesuScreenTextLayout();
    info.options.push_back(
        {"--weather", "HH:MM:SS.hh",
         "every new game seeds its weather as if started at this time (a class shares it)",
         [](const std::string& v) {
             // Text that gives no time ends in the exception before the assignment, so weatherTime
             // is only ever set here from a time that parsed.
             const std::optional<kesu::TimeOfDay> t = kesu::parseTimeOfDay(v);
             if (!t)
                 throw std::invalid_argument("--weather wants HH:MM:SS.hh, not '" +
                                             platform::quoteForMessage(v) + "'");
             kesu::weatherTime = *t;
         }});
    // The callback ignores its machine because game code reaches it through platform::machine(),
    // as the year menu's bell does; what RunKesu returns is handed back to runProgram.
    return platform::runProgram(argc, argv, info,
                                [](platform::Machine&) { return kesu::RunKesu(); });
}
