#pragma once
// The printer channel: opened once at start-up and kept open; the print menu
// writes the protocol to it line by line.
#include <string_view>

namespace kesu {

// Opens the printer's spool for appending, once; a spool that cannot be
// opened now is tried again by the first line printed.
void OpenPrinter();
// One line of code page 437 text and a line end; false when the printer
// cannot take it (the spool cannot be written).
bool PrinterLine(std::string_view cp437Text);

} // namespace kesu
