#pragma once
// X protocol errors that need not end the program.

namespace platform {

// From now on an X error about a window that no longer exists is passed
// over; any other ends the program as before. Such errors come from
// messages on their way to a window that is being closed (the library
// wakes its event wait through a second connection).
void tolerateVanishedWindows();

} // namespace platform
