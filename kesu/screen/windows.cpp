/*
 * Lays out the fixed graphics screen and keeps one drawing viewport current on it. InitScreen has
 * to come first, because the frames and windows are drawn in the graphics mode it enters.
 * SelectWindow moves the viewport and records the letter in currentWindow, which ClearField reads
 * afterwards to undo its own temporary viewport.
 */
#include "kesu/screen/windows.h"

#include "kesu/screen/layout.h"
#include "platform/machine.h"

#include <algorithm>

namespace kesu {

char currentWindow = '\0';

namespace {

platform::Graphics& Screen() {
    return platform::machine().graphics();
}

const Window* WindowOf(char letter) {
    switch (letter) {
    case 'M':
    case 'm':
        return &kWindowM;
    case 'A':
    case 'a':
        return &kWindowA;
    case 'E':
    case 'e':
        return &kWindowE;
    default:
        return nullptr;
    }
}

} // namespace

void InitScreen() {
    platform::Machine& m = platform::machine();
    m.setGraphicsTextLayout(KesuScreenTextLayout());
    m.enterGraphics();
}

void DrawFrame() {
    platform::Graphics& g = Screen();
    g.setViewport(0, 0, platform::kScreenWidth - 1, platform::kScreenHeight - 1);
    g.clearDevice();
    g.setColor(kTextColour);
    g.rectangle(0, 0, 58, 172);
    g.rectangle(60, 0, 319, 172);
    g.rectangle(0, 174, 319, 199);
}

void SelectWindow(char letter) {
    const Window* w = WindowOf(letter);
    if (!w) return;
    Screen().setViewport(w->left, w->top, w->right, w->bottom, true);
    currentWindow = w->letter;
}

void ClearWindow() {
    Screen().clearViewport();
}

void ClearField(int x, int y, int n) {
    platform::Graphics& g = Screen();
    const platform::Viewport before = g.viewport();
    // Offsets are added to the viewport's corner to give screen pixels, and the right edge is
    // inclusive: with window A current, ClearField(8, 0, 2) clears columns 70 to 86, 17 in all.
    const int left = std::max(before.left + x, 0);
    const int top = std::max(before.top + y, 0);
    const int right = std::min(before.left + x + 8 * n, platform::kScreenWidth - 1);
    const int bottom = std::min(before.top + y + 7, platform::kScreenHeight - 1);
    if (left <= right && top <= bottom) {
        g.setViewport(left, top, right, bottom, true);
        g.clearViewport();
    }
    if (WindowOf(currentWindow)) {
        SelectWindow(currentWindow);
    } else {
        // With no recorded window to return to, the viewport found on entry is put back.
        g.setViewport(before.left, before.top, before.right, before.bottom, before.clip);
    }
}

void PrintScreen() {
    platform::machine().saveScreenPrint();
}

} // namespace kesu
