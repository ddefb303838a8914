// dostext: turns an editable UTF-8 source into a DOS data file of kesu.
//   dostext text SOURCE OUTPUT       menus, text blocks, messages
//   dostext scenario SOURCE OUTPUT   the scenario file
#include "tools/data_source.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 4 || (std::string(argv[1]) != "text" && std::string(argv[1]) != "scenario")) {
        std::cerr << "usage: dostext text|scenario SOURCE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << argv[2] << ": cannot be read\n";
        return 1;
    }
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto result = std::string(argv[1]) == "text" ? kesu::tools::convertText(source)
                                                 : kesu::tools::convertScenario(source);
    if (!result.error.empty()) {
        std::cerr << argv[2] << ": " << result.error << "\n";
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << result.bytes;
    out.close();
    if (!out) {
        std::cerr << argv[3] << ": cannot be written\n";
        std::remove(argv[3]);
        return 1;
    }
    return 0;
}
