/*
 * Runs the print menu, which sends the protocol, the development chart or both to the printer.
 * Each print item goes through Confirmed, which asks first and then stays in the menu whatever the
 * answer. The protocol is read from disk, while the chart is drawn in window A and printed from
 * the screen.
 */
#include "kesu/game/year_menu.h"

#include "kesu/files/file_io.h"
#include "kesu/files/protocol_file.h"
#include "kesu/game/file_failure.h"
#include "kesu/game/game_name.h"
#include "kesu/reports/reports.h"
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/printer.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"
#include "platform/files.h"
#include "runtime/dostext.h"

#include <algorithm>
#include <string>

namespace kesu {

namespace {

constexpr std::size_t kProtocolPrintWidth = 80;

// The name line, then the protocol as it stands on disk. A missing protocol
// (a game begun on a full disk) prints the name line only.
void PrintProtocol() {
    PrinterLine(std::string(33, ' ') + playerName);
    std::string file = GameFileName(playerName, ".pkl");
    // A missing file returns here, before the read whose failure would stop the program.
    if (platform::fileAttributes(file) != platform::kFileFound) return;
    std::string bytes;
    StopOnFileFailure(readWholeFile(file, bytes, kProtocolSizeLimit), "kesu::PrintProtocol");
    DosTextReader reader(std::move(bytes), file);
    while (!reader.eof()) {
        std::string line = reader.readLine();
        // Longer lines lose what lies beyond column 80 and do not wrap; the min keeps shorter ones
        // whole.
        PrinterLine(line.substr(0, std::min(line.size(), kProtocolPrintWidth)));
    }
}

void PrintDevelopmentChart() {
    SelectWindow('A');
    ClearWindow();
    // The chart has to be on the screen before PrintScreen, so this replaces whatever window A
    // showed.
    DrawDevelopmentChart();
    PrintScreen();
}

// Each print is asked for with message 5 first.
template <void (*print)()> ItemEnd Confirmed() {
    if (ConfirmAction()) print();
    return ItemEnd::Stay;
}

// Calls the two prints directly, so one confirmation covers both.
void PrintBoth() {
    PrintProtocol();
    PrintDevelopmentChart();
}

constexpr MenuItem kItems[] = {
    Action(Confirmed<PrintProtocol>, AfterItem::JustMenu),
    Action(Confirmed<PrintDevelopmentChart>, AfterItem::JustMenu),
    Action(Confirmed<PrintBoth>, AfterItem::JustMenu),
    HelpItem(AfterItem::TextThenMenu),
    kReturnItem,
};

void ShowOpening() {
    ShowMenuScreen(kPrintMenu);
}

} // namespace

constexpr MenuTable kPrintMenu{35,          35,     354, "print menu", kItems, AfterItem::JustMenu,
                               ShowOpening, nullptr};

void RunPrintMenu() {
    RunMenu(kPrintMenu);
}

} // namespace kesu
