// Reads all that a program wrote to its terminal and says whether the
// pictures it leaves on the screen are exactly a screen picture:
//   terminal-pixels-check kitty|sixel CELL_WIDTH CELL_HEIGHT OUTPUT SCREEN.png
// Status 0 when they are, 1 when not (with the reason), 2 on bad arguments.
#include "platform/png.h"
#include "platform/terminal/tests/pixel_terminal.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    using namespace platform;
    std::string protocol = argc == 6 ? argv[1] : "";
    if (protocol != "kitty" && protocol != "sixel") {
        std::cerr << "usage: terminal-pixels-check kitty|sixel CELL_WIDTH CELL_HEIGHT OUTPUT "
                     "SCREEN.png\n";
        return 2;
    }
    int cellWidth = std::atoi(argv[2]), cellHeight = std::atoi(argv[3]);
    if (protocol == "sixel" && (cellWidth <= 0 || cellHeight <= 0)) {
        std::cerr << "sixels need the size of a cell in pixels\n";
        return 2;
    }
    std::ifstream in(argv[4], std::ios::binary);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<Framebuffer> screen = readScreenPng(argv[5]);
    if (!in.good() && !in.eof()) {
        std::cerr << "cannot read " << argv[4] << "\n";
        return 2;
    }
    if (!screen) {
        std::cerr << "cannot read the screen picture " << argv[5] << "\n";
        return 2;
    }
    terminal::test::PixelTerminal t(protocol == "kitty" ? terminal::PixelProtocol::Kitty
                                                        : terminal::PixelProtocol::Sixel,
                                    cellWidth, cellHeight);
    if (!t.feed(output)) {
        std::cout << "the output breaks the rules: " << t.error() << "\n";
        return 1;
    }
    std::string differences = t.differences(*screen);
    if (!differences.empty()) {
        std::cout << "the picture shown is not the screen: " << differences << "\n";
        return 1;
    }
    std::cout << "the picture shown is the screen (" << output.size() << " bytes read)\n";
    return 0;
}
