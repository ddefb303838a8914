#include "runtime/real.h"
#include "kesu/screen/menus.h"

// sleep_for(1) in a comment is no call.
void wait() { std::this_thread::sleep_for(std::chrono::seconds(1)); }
