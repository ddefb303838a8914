#pragma once
// The run-time error number that f stops with, 0 when it returns.
#include "runtime/runerror.h"

namespace kesu {

int errorOf(auto&& f) {
    try {
        f();
    } catch (const RunError& e) {
        return e.code();
    }
    return 0;
}

} // namespace kesu
