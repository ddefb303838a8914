#pragma once
// The fixed screen of kesu: 320 x 200 in four colours, three framed windows.
// Every screen draws into the current window with coordinates relative to its
// top-left corner; text cell (c, r) of a window is pixel (8c, 8r).
namespace kesu {

struct Window {
    char letter;                  // lower case, as `currentWindow` keeps it
    int left, top, right, bottom; // inclusive screen pixels

    // The whole text cells inside the window.
    constexpr int columns() const { return (right - left + 1) / 8; }
    constexpr int rows() const { return (bottom - top + 1) / 8; }
};

inline constexpr Window kWindowM{'m', 2, 2, 57, 170};    // menu column, 7 x 21 cells
inline constexpr Window kWindowA{'a', 62, 2, 318, 171};  // work area, 32 x 21 cells
inline constexpr Window kWindowE{'e', 2, 176, 317, 197}; // message strip, 39 x 2 cells
static_assert(kWindowM.columns() == 7 && kWindowA.columns() == 32 && kWindowE.columns() == 39);
static_assert(kWindowM.rows() == 21 && kWindowA.rows() == 21 && kWindowE.rows() == 2);

// The drawing colours of the screens.
inline constexpr int kTextColour = 3;   // white
inline constexpr int kAccentColour = 2; // light magenta: menu selection letters

// The letter of the window selected last, lower case; what ClearField returns
// to. A zero byte before the first selection.
extern char currentWindow;

// Graphics mode entered: default palette, colour 3, the whole screen as viewport.
void InitScreen();
// The whole screen cleared and the three frames drawn in colour 3:
// (0, 0)-(58, 172) around M, (60, 0)-(319, 172) around A, (0, 174)-(319, 199)
// around E. Nothing draws over them afterwards.
void DrawFrame();
// M, A or E in either case: that window becomes the viewport, clipping on, and
// is recorded in `currentWindow`; it is not cleared. Any other letter changes nothing.
void SelectWindow(char letter);
// The current viewport cleared to colour 0, for "select the window and clear it".
void ClearWindow();
// Clears (x, y)-(x + 8n, y + 7) relative to the current viewport, n cells and
// one pixel column, clipped to the screen rather than the window; then selects
// `currentWindow` again.
void ClearField(int x, int y, int n);
// The screen to the printer through the print-screen service.
void PrintScreen();

} // namespace kesu
