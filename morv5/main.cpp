// morv5: ten years as the chief of a rural village, on the 80 x 25 text screen.
#include "morv5/dialogue.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    platform::ProgramInfo info;
    info.name = "morv5";
    info.ownFiles = {"MORV5.DAT*", "printer.txt"};
    info.version = KESU_VERSION;
    info.summary = "Ten years as the chief of a rural village: buy and rent land, feed the\n"
                   "people, cultivate the fields. The yearly figures go to MORV5.DAT.";
    info.preferred = platform::PreferredFrontend::TextTerminal;
    return platform::runProgram(argc, argv, info, [](platform::Machine& machine) {
        morv5::RunMorv5(machine);
        return 0;
    });
}
