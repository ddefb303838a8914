#pragma once
// The protocol of the game in progress: `playerName`.pkl, a header and one line a year.

namespace kesu {

// Creates (or empties) the protocol and writes its 10 header lines.
void CreateProtocolFile();
// Appends the year's line after the free-space check; a missing protocol is
// created with its header first.
void AppendProtocolLine();
// Takes the year lines after the resumed game's year out of its protocol, so
// that the years played again after a lost session are not there twice. The
// protocol is rewritten whole, after the free-space check; a missing one is left.
void TrimProtocolToYear();

} // namespace kesu
