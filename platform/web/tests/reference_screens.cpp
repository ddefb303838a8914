// The native program played headless with a key script, writing at every key
// wait and at the end the picture that the page draws for that screen
// (DIR/NNNNN.ppm, 320 x 200 graphics or 640 x 200 text) beside the headless
// dumps (DIR/NNNNN.txt, and DIR/NNNNN.png for graphics). The browser tests
// play the same script on the page and compare its canvas with these.
//
//   web-reference-screens kesu|morv5 KEYS DIR [HH:MM:SS.hh]
#include "kesu/game/startup.h"
#include "kesu/screen/layout.h"
#include "morv5/dialogue.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/window/picture.h"
#include "runtime/program_stop.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

class PictureFrontend : public platform::HeadlessFrontend {
  public:
    PictureFrontend(std::vector<platform::ScriptStep> script, std::string dir,
                    platform::TimeOfDay start)
        : HeadlessFrontend(std::move(script), dir, start), dir_(std::move(dir)) {}

    void waitForKey(platform::Machine& machine) override {
        writePicture(machine);
        HeadlessFrontend::waitForKey(machine);
    }
    void finish(platform::Machine& machine) override {
        writePicture(machine);
        HeadlessFrontend::finish(machine);
    }

  private:
    void writePicture(const platform::Machine& machine) {
        shown_.update(machine);
        const platform::Picture& picture = shown_.picture();
        char name[24];
        std::snprintf(name, sizeof name, "/%05d.ppm", ++pictures_);
        std::ofstream out(dir_ + name, std::ios::binary);
        out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
        for (std::uint32_t argb : picture.pixels)
            out << static_cast<char>(argb >> 16 & 0xFF) << static_cast<char>(argb >> 8 & 0xFF)
                << static_cast<char>(argb & 0xFF);
        if (!out.flush()) throw runtime::ProgramStop(2, "cannot write " + dir_ + name);
    }

    std::string dir_;
    // The page's picture of the screen, drawn only when the screen changed.
    platform::ShownPicture shown_;
    int pictures_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 ||
        (std::string(argv[1]) != "kesu" && std::string(argv[1]) != "morv5")) {
        std::cerr << "usage: web-reference-screens kesu|morv5 KEYS DIR [HH:MM:SS.hh]\n";
        return 2;
    }
    const bool kesu = std::string(argv[1]) == "kesu";
    std::optional<platform::TimeOfDay> clock =
        argc == 5 ? platform::parseTimeOfDay(argv[4]) : platform::kNoon;
    if (!clock) {
        std::cerr << "web-reference-screens: the clock wants HH:MM:SS.hh\n";
        return 2;
    }
    try {
        PictureFrontend frontend(platform::loadKeyScript(argv[2]), argv[3], *clock);
        platform::Machine machine(frontend);
        if (kesu) machine.setGraphicsTextLayout(kesu::KesuScreenTextLayout());
        platform::CurrentMachine current(machine);
        int status = 0;
        try {
            if (kesu)
                status = kesu::RunKesu();
            else
                morv5::RunMorv5(machine);
        } catch (const runtime::ProgramStop& stop) {
            frontend.finish(machine);
            std::cerr << stop.what() << '\n';
            return stop.status();
        }
        frontend.finish(machine);
        return status;
    } catch (const std::exception& e) {
        std::cerr << "web-reference-screens: " << e.what() << '\n';
        return 2;
    }
}
