/*
 * Passes lines to the machine's printer, opening it only while it is closed; when opening fails,
 * PrinterLine writes nothing and returns false.
 */
#include "kesu/screen/printer.h"

#include "platform/machine.h"

namespace kesu {

void OpenPrinter() {
    platform::Printer& p = platform::machine().printer();
    if (!p.isOpen()) p.open();
}

bool PrinterLine(std::string_view cp437Text) {
    platform::Printer& p = platform::machine().printer();
    return (p.isOpen() || p.open()) && p.writeLine(cp437Text);
}

} // namespace kesu
