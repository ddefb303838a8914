/*
 * Ends the program with a run-time error when a file result is a failure; otherwise returns.
 */
#include "kesu/game/file_failure.h"

#include "runtime/runerror.h"

namespace kesu {

void StopOnFileFailure(const FileResult& result, const char* place) {
    if (!result.ok()) stopWithRunError(result.error, place);
}

} // namespace kesu
