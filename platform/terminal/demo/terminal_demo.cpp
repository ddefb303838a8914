// terminal-demo: the text screen and a three-window graphics screen with a
// menu, texts and a chart, showing the codes of the keys read.
//   text screen: g graphics, e a run-time error stop, q end; other keys show their codes
//   graphics:    Up/Down move the mark, c chart, x no chart, t text screen, b bell, q end
#include "platform/program.h"
#include "platform/stop.h"

#include <string>

namespace {

using platform::Graphics;
using platform::Machine;

platform::ScreenTextLayout threeWindows() {
    platform::ScreenTextLayout layout;
    layout.grids = {{2, 2, 7, 21}, {62, 2, 32, 21}, {2, 176, 39, 2}};
    for (int r = 0; r < 21; ++r)
        layout.lines.push_back({{0, r, {}}, {-1, 0, "|"}, {1, r, {}}});
    for (int r = 0; r < 2; ++r)
        layout.lines.push_back({{2, r, {}}});
    return layout;
}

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

void window(Graphics& g, int left, int top, int right, int bottom) {
    g.setViewport(left, top, right, bottom, true);
}

void drawMenu(Graphics& g, int mark) {
    const char* items[] = {"Eins", "Zwei", "Drei", "Ende"};
    window(g, 2, 2, 57, 170);
    g.clearViewport();
    for (int i = 0; i < 4; ++i) {
        g.setColor(3);
        if (i == mark) g.outTextXY(0, 8 * (2 * i + 1), ">");
        g.outTextXY(16, 8 * (2 * i + 1), items[i] + 1);
        g.setColor(2);
        g.outTextXY(8, 8 * (2 * i + 1), std::string(1, items[i][0]));
    }
}

void drawWork(Graphics& g, int key, bool chart) {
    window(g, 62, 2, 318, 171);
    g.clearViewport();
    g.setColor(3);
    g.outTextXY(0, 0, "Demo der Grafik \x84\x94\x81");
    g.outTextXY(0, 16, "Tastencode: " + (key < 0 ? std::string("-") : codes(key)));
    if (!chart) return;
    g.setColor(1);
    g.outTextXY(0, 32, "Anteile");
    g.setColor(3);
    g.setFillStyle(platform::kThinSlashFill, 1);
    g.pieSlice(70, 100, 0, 120, 50);
    g.setFillStyle(platform::kCloseDotFill, 2);
    g.pieSlice(70, 100, 120, 250, 50);
    g.setFillStyle(platform::kSolidFill, 3);
    g.pieSlice(70, 100, 250, 360, 50);
    for (int i = 0; i < 6; ++i) {
        g.setFillStyle(platform::kThickSlashFill, 1 + i % 3);
        g.bar(150 + 16 * i, 150 - 12 * (i + 1), 160 + 16 * i, 150);
    }
}

void drawMessage(Graphics& g, const std::string& text) {
    window(g, 2, 176, 317, 197);
    g.clearViewport();
    g.setColor(3);
    g.outTextXY(0, 0, text);
}

int graphicsScreen(Machine& m) {
    m.enterGraphics();
    Graphics& g = m.graphics();
    g.setColor(3);
    g.rectangle(0, 0, 58, 172);
    g.rectangle(60, 0, 319, 172);
    g.rectangle(0, 174, 319, 199);
    int mark = 0, key = -1;
    bool chart = false;
    drawMenu(g, mark);
    drawWork(g, key, chart);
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
        drawWork(g, key, chart);
        drawMessage(g, "Pfeile: Wahl  c: Grafik  t: Text");
    }
}

} // namespace

int main(int argc, char** argv) {
    platform::ProgramInfo info;
    info.name = "terminal-demo";
    info.version = "1";
    info.summary = "Shows the text and the graphics screen and the codes of the keys read.";
    info.preferred = platform::PreferredFrontend::Terminal;
    info.graphicsLayout = threeWindows();
    return platform::runProgram(argc, argv, info, [](Machine& m) {
        int key = -1;
        while (true) {
            m.enterText();
            textScreen(m, key);
            key = readKey(m);
            if (key == 'q') return 0;
            if (key == 'e') throw platform::ProgramStop(3, "Runtime error 3 at demo.");
            if (key == 'g' && graphicsScreen(m) == 'q') return 0;
        }
    });
}
