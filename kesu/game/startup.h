#pragma once
// The whole of kesu in the order of start-up; returns the exit code.

namespace kesu {

int RunKesu();

} // namespace kesu
