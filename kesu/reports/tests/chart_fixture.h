#pragma once
// A headless machine with kesu's screen for the chart tests, the village the
// charts read, and reading pixels and text cells back in window A.
#include "kesu/model/village.h"
#include "kesu/screen/windows.h"
#include "platform/headless.h"
#include "platform/keyscript.h"
#include "platform/machine.h"
#include "platform/recognise.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kesu::test {

// The village of the tests is the program's one village, which the charts read.
inline VillageState& TestVillage() {
    return currentVillage();
}

// Window A of two pictures, pixel for pixel.
inline bool SameWindowA(const platform::Framebuffer& a, const platform::Framebuffer& b) {
    for (int y = kWindowA.top; y <= kWindowA.bottom; ++y)
        for (int x = kWindowA.left; x <= kWindowA.right; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

class ChartScreen : public ::testing::Test {
  protected:
    explicit ChartScreen(std::string_view keys = {}, platform::MachineOptions options = {})
        : frontend_(platform::parseKeyScript(keys)), machine_(frontend_, std::move(options)),
          current_(machine_) {
        TestVillage() = VillageState{};
        InitScreen();
        DrawFrame();
        SelectWindow('A');
    }

    VillageState& chartVillage() { return TestVillage(); }
    platform::Graphics& graphics() { return machine_.graphics(); }
    platform::Machine& machine() { return machine_; }

    // The colour of pixel (x, y) of window A.
    int ColourAt(int x, int y) const {
        return machine_.graphics().frame().at(kWindowA.left + x, kWindowA.top + y);
    }
    // The characters of `count` cells of window A from cell (column, row); an
    // empty cell reads as a blank, a cell that is no character as '?'.
    std::string ShownCells(int column, int row, int count) const {
        std::string text;
        for (int c = column; c < column + count; ++c) {
            platform::RecognisedCell cell = platform::recogniseCell(
                machine_.graphics().frame(), kWindowA.left + 8 * c, kWindowA.top + 8 * row);
            text += cell.kind == platform::RecognisedCell::Kind::Unknown
                        ? '?'
                        : static_cast<char>(cell.code);
        }
        return text;
    }
    // The colour of the character in cell (column, row) of window A.
    int CellColour(int column, int row) const {
        return platform::recogniseCell(machine_.graphics().frame(), kWindowA.left + 8 * column,
                                       kWindowA.top + 8 * row)
            .colour;
    }

  private:
    platform::HeadlessFrontend frontend_;
    platform::Machine machine_;
    platform::CurrentMachine current_;
};

} // namespace kesu::test
