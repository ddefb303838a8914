#pragma once
// A fresh directory for one test, made current while it lives.
#include "tests/support/support.h"

#include <string>

namespace platform::test {

class TempDir : public testsupport::CurrentScratchFolder {
  public:
    TempDir() : CurrentScratchFolder("platform-test"), text_(ScratchFolder::path().string()) {}
    const std::string& path() const { return text_; }

  private:
    std::string text_;
};

} // namespace platform::test
