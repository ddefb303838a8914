#pragma once
// Keys as the screens read them.
namespace kesu {

// The next key; a key with an extended code (a 0 and a second code) is passed
// over whole, so that a cursor key never types the letter of its code.
char ReadPlainKey();

// Waits for any key: a key with an extended code counts as one key, both of
// its codes taken, so that its second code does not reach the next menu.
void ReadAnyKey();

} // namespace kesu
