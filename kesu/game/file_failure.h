#pragma once
// A failed write or read of the game's files stops the program with a
// run-time error report carrying the old system's error number.
#include "kesu/files/file_error.h"

namespace kesu {

void StopOnFileFailure(const FileResult& result, const char* place);

} // namespace kesu
