#pragma once
// The display and sound libraries report missing devices at length on
// standard error, where the program's own messages belong; while a
// StderrSilenced lives they say nothing.
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

class StderrSilenced {
  public:
    StderrSilenced() {
        std::fflush(stderr);
        saved_ = dup(2);
        int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2), ::close(null);
    }
    ~StderrSilenced() {
        if (saved_ >= 0) dup2(saved_, 2), ::close(saved_);
    }
    StderrSilenced(const StderrSilenced&) = delete;
    StderrSilenced& operator=(const StderrSilenced&) = delete;

  private:
    int saved_ = -1;
};

} // namespace platform
