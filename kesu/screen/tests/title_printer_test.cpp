// The title page's cells and timing, and the printer channel.
#include "kesu/screen/printer.h"
#include "kesu/screen/title.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kesu {
namespace {

struct CellCase {
    int row, column;
    unsigned char ch;
};

class TitlePage : public ::testing::Test {
  protected:
    void SetUp() override { ShowTitleScreen(); }
    const platform::Cell& CellAt(int row, int column) {
        return screen_.machine().console().cell(row, column);
    }
    std::string TextAt(int row, int column, std::size_t length) {
        std::string s;
        for (std::size_t i = 0; i < length; ++i)
            s += static_cast<char>(CellAt(row, column + static_cast<int>(i)).ch);
        return s;
    }
    test::HeadlessScreen screen_;
};

TEST_F(TitlePage, BorderBoxTitleAndVersionStandInTheirCells) {
    // In code page 437, 219, 220 and 223 are the full and half blocks of the border, 218, 191, 192
    // and 217 the box corners, 179 and 196 its sides. The blanks lie next to drawn parts and show
    // that nothing runs over.
    const CellCase cells[] = {
        {1, 1, 219},   {1, 2, 223},   {1, 79, 223},  {1, 80, 219},  {25, 1, 219},  {25, 2, 220},
        {25, 79, 220}, {25, 80, 219}, {2, 1, 219},   {24, 80, 219}, {13, 1, 219},  {2, 2, ' '},
        {5, 18, 218},  {5, 19, 196},  {5, 62, 196},  {5, 63, 191},  {19, 18, 192}, {19, 63, 217},
        {19, 40, 196}, {6, 18, 179},  {18, 18, 179}, {12, 63, 179}, {16, 19, ' '}, {16, 62, ' '},
        {20, 2, ' '},  {20, 79, ' '}, {24, 2, ' '},  {3, 13, ' '},  {4, 34, ' '},  {6, 17, ' '},
    };
    for (const CellCase& c : cells)
        EXPECT_EQ(CellAt(c.row, c.column).ch, c.ch) << c.row << "," << c.column;
    // Letters stand one blank apart and words three: 7 + 3 + 3 + 3 + 1 = 17 characters up to the
    // T.
    EXPECT_EQ(TextAt(3, 14, 17), "D O R F   I M   T");
    EXPECT_EQ(TextAt(4, 35, 10), "Version 2 ");
}

TEST_F(TitlePage, WhiteOnBlueEverywhereTextsInTheirPlaces) {
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            ASSERT_EQ(CellAt(r, c).fg, platform::kTextWhite) << r << "," << c;
            ASSERT_EQ(CellAt(r, c).bg, platform::kTextBlue) << r << "," << c;
        }
    // The two lines in the box are centred between its sides.
    for (int row : {17, 18}) {
        const std::string inside = TextAt(row, 19, 44);
        const std::size_t first = inside.find_first_not_of(' ');
        const std::size_t last = inside.find_last_not_of(' ');
        ASSERT_NE(first, std::string::npos) << row;
        // first is the left margin and 43 - last the right one. The subtraction is unsigned, so a
        // left margin smaller than the right wraps to a huge number and fails. The 40 characters
        // of row 17 leave 2 on each side, a difference of 0.
        EXPECT_LE(first - (43 - last), 1u) << row;
    }
    for (int row : {21, 22, 23}) {
        EXPECT_EQ(CellAt(row, 13).ch, ' ') << row;
        EXPECT_NE(CellAt(row, 14).ch, ' ') << row;
    }
    // The logo is made of box-drawing and block characters only.
    for (int row = 7; row <= 15; ++row)
        for (int c = 19; c <= 62; ++c) {
            const unsigned char ch = CellAt(row, c).ch;
            EXPECT_TRUE(ch == ' ' || (ch >= 176 && ch <= 223)) << row << "," << c;
        }
}

TEST_F(TitlePage, TheRowsShownAreTheRowsOfThePageAfterTwoSeconds) {
    const auto rows = TitlePageRows();
    // Comparing every row also proves that the scroll caused by the last cell was undone;
    // otherwise the rows would be shifted by one.
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(TextAt(r, 1, 80), rows[r - 1]) << r;
    // The clock counts nanoseconds of virtual time, so only the pause has moved it, by 2 seconds.
    EXPECT_EQ(screen_.machine().now(), 2'000'000'000);
}

TEST(Printer, LinesAreAppendedToTheSpoolOpenedOnce) {
    const testsupport::CurrentScratchFolder dir("kesu-screen");
    // Text already in the spool must survive, which an open that truncates would lose.
    std::ofstream("printer.txt") << "earlier\n";
    {
        test::HeadlessScreen screen;
        OpenPrinter();
        OpenPrinter();
        EXPECT_TRUE(PrinterLine(std::string(33, ' ') + "hans"));
        EXPECT_TRUE(PrinterLine("Gr\x81"
                                "n"));
    }
    std::stringstream spool;
    spool << std::ifstream("printer.txt").rdbuf();
    // The spool is UTF-8: code 0x81 comes out as the two bytes c3 bc.
    EXPECT_EQ(spool.str(), "earlier\n" + std::string(33, ' ') + "hans\nGr\xc3\xbcn\n");
}

} // namespace
} // namespace kesu
