// terminal-demo: the text screen and a three-window graphics screen with a
// menu, texts and a chart, showing the codes of the keys read.
//   text screen: g graphics, e a run-time error stop, k a crash, q end; other keys show their codes
//   graphics:    Up/Down move the mark, c chart, x no chart, t text screen, b bell, q end
#include "platform/program.h"
#include "platform/terminal/demo/demo_screen.h"
#include "runtime/program_stop.h"

#include <cstdlib>
#include <string>

namespace {

using platform::Graphics;
using platform::Machine;
using namespace platform::terminal::demo;

// Reads one key; an extended key comes back as 1000 + its second code.
int readKey(Machine& m) {
    int c = m.readKey();
    return c == 0 ? 1000 + m.readKey() : c;
}

std::string codes(int key) {
    return key >= 1000 ? "0 " + std::to_string(key - 1000) : std::to_string(key);
}

void textScreen(Machine& m, int key) {
    auto& con = m.console();
    con.setColours(platform::kTextWhite, platform::kTextBlue);
    con.clear();
    con.write(" TERMINAL DEMO - TEXT SCREEN");
    con.locate(3, 2);
    con.write("g graphics, e error stop, q end; other keys show their codes");
    con.setColours(platform::kTextYellow, platform::kTextRed);
    con.locate(5, 2);
    con.write(std::string("KEY CODES: ") + (key < 0 ? "-" : codes(key)));
    con.locate(7, 2);
    con.write("\xb0\xb0\xb2\xb2 \x84\x94\x81\xe1 \xc9\xcd\xbb");
    con.put(25, 80, '*'); // the last cell, written without scrolling
    con.locate(5, 13 + static_cast<int>(codes(key < 0 ? 0 : key).size()));
}

int graphicsScreen(Machine& m) {
    m.enterGraphics();
    Graphics& g = m.graphics();
    drawDemoFrame(g);
    int mark = 0, key = -1;
    bool chart = false;
    drawMenu(g, mark);
    drawWork(g, key < 0 ? "-" : codes(key), chart);
    drawMessage(g, "Pfeile: Wahl  c: Grafik  t: Text");
    while (true) {
        key = readKey(m);
        if (key == 1000 + 72) mark = (mark + 3) % 4;
        if (key == 1000 + 80) mark = (mark + 1) % 4;
        if (key == 'c') chart = true;
        if (key == 'x') chart = false;
        if (key == 'b') m.bell();
        if (key == 't' || key == 'q') return key;
        drawMenu(g, mark);
        drawWork(g, key < 0 ? "-" : codes(key), chart);
        drawMessage(g, "Pfeile: Wahl  c: Grafik  t: Text");
    }
}

} // namespace

int main(int argc, char** argv) {
    platform::ProgramInfo info;
    info.name = "terminal-demo";
    info.version = "1";
    info.summary = "Shows the text and the graphics screen and the codes of the keys read.";
    info.preferred = platform::PreferredFrontend::TextTerminal;
    info.graphicsLayout = platform::terminal::demo::threeWindows();
    return platform::runProgram(argc, argv, info, [](Machine& m) {
        int key = -1;
        while (true) {
            m.enterText();
            textScreen(m, key);
            key = readKey(m);
            if (key == 'q') return 0;
            if (key == 'e') throw runtime::ProgramStop(3, "Runtime error 3 at demo.");
            if (key == 'k') std::abort(); // a crash, which must still leave the terminal sane
            if (key == 'g' && graphicsScreen(m) == 'q') return 0;
        }
    });
}
