/*
 * Draws the demo's screen in layers on a Graphics that the caller owns. The frame is drawn with
 * the whole screen as viewport. Each window function then sets its own viewport and clears it, so
 * a window can be redrawn alone without touching the frame or its neighbours. The grids of the
 * layout start at the same corners as those viewports, so text placed at multiples of 8 pixels
 * falls on grid cells.
 */
#include "platform/terminal/demo/demo_screen.h"

namespace platform::terminal::demo {

ScreenTextLayout threeWindows() {
    ScreenTextLayout layout;
    layout.grids = {{2, 2, 7, 21}, {62, 2, 32, 21}, {2, 176, 39, 2}};
    for (int r = 0; r < 21; ++r)
        layout.lines.push_back({{0, r, {}}, {-1, 0, "|"}, {1, r, {}}});
    for (int r = 0; r < 2; ++r)
        layout.lines.push_back({{2, r, {}}});
    return layout;
}

namespace {

void setWindow(Graphics& g, int left, int top, int right, int bottom) {
    g.setViewport(left, top, right, bottom, true);
}

} // namespace

void drawDemoFrame(Graphics& g) {
    g.setViewport(0, 0, kScreenWidth - 1, kScreenHeight - 1, true);
    g.setColor(3);
    g.rectangle(0, 0, 58, 172);
    g.rectangle(60, 0, 319, 172);
    g.rectangle(0, 174, 319, 199);
}

void drawMenu(Graphics& g, int mark) {
    const char* items[] = {"Eins", "Zwei", "Drei", "Ende"};
    setWindow(g, 2, 2, 57, 170);
    g.clearViewport();
    // Item i stands on text row 2 * i + 1: item 0 at y = 8, item 3 at y = 56, with a blank row
    // between items.
    for (int i = 0; i < 4; ++i) {
        g.setColor(3);
        if (i == mark) g.outTextXY(0, 8 * (2 * i + 1), ">");
        g.outTextXY(16, 8 * (2 * i + 1), items[i] + 1);
        g.setColor(2);
        g.outTextXY(8, 8 * (2 * i + 1), std::string(1, items[i][0]));
    }
}

void drawWork(Graphics& g, const std::string& keyText, bool chart) {
    setWindow(g, 62, 2, 318, 171);
    g.clearViewport();
    g.setColor(3);
    g.outTextXY(0, 0, "Demo der Grafik \x84\x94\x81");
    g.outTextXY(0, 16, "Tastencode: " + keyText);
    if (!chart) return;
    g.setColor(1);
    g.outTextXY(0, 32, "Anteile");
    g.setColor(3);
    g.setFillStyle(kThinSlashFill, 1);
    g.pieSlice(70, 100, 0, 120, 50);
    g.setFillStyle(kCloseDotFill, 2);
    g.pieSlice(70, 100, 120, 250, 50);
    g.setFillStyle(kSolidFill, 3);
    g.pieSlice(70, 100, 250, 360, 50);
    // Bars are 10 pixels wide and 16 apart, growing by 12 from the base at y = 150: the first is
    // 12 high, the sixth 72.
    for (int i = 0; i < 6; ++i) {
        g.setFillStyle(kThickSlashFill, 1 + i % 3);
        g.bar(150 + 16 * i, 150 - 12 * (i + 1), 160 + 16 * i, 150);
    }
}

void drawMessage(Graphics& g, const std::string& text) {
    setWindow(g, 2, 176, 317, 197);
    g.clearViewport();
    g.setColor(3);
    g.outTextXY(0, 0, text);
}

} // namespace platform::terminal::demo
