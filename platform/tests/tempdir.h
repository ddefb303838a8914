#pragma once
// A fresh directory for one test, made current while it lives.
#include <filesystem>
#include <string>
#include <unistd.h>

namespace platform::test {

class TempDir {
  public:
    TempDir() {
        char name[] = "/tmp/platform-test-XXXXXX";
        path_ = mkdtemp(name);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(path_);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::filesystem::path old_;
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
