#pragma once
// A fresh directory for one test, made current while it lives.
#include "tests/support/support.h"

#include <cstdio>
#include <string>

namespace platform::test {

class TempDir : public testsupport::CurrentScratchFolder {
  public:
    TempDir() : CurrentScratchFolder("platform-test"), text_(ScratchFolder::path().string()) {}
    const std::string& path() const { return text_; }

  private:
    std::string text_;
};

inline void writeFile(const std::string& name, const std::string& text) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

inline std::string readFile(const std::string& name) {
    std::string text;
    if (std::FILE* f = std::fopen(name.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

} // namespace platform::test
