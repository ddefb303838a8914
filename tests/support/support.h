#pragma once
// What the tests share: scratch folders, whole files, and programs run
// without a shell (spawn.h).
#include "tests/support/spawn.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// A fresh empty folder of its own under the temporary directory, its name
// beginning with `name`, removed again with the object.
class ScratchFolder {
  public:
    explicit ScratchFolder(std::string_view name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};

// A scratch folder that is the current directory while it lives.
class CurrentScratchFolder : public ScratchFolder {
  public:
    explicit CurrentScratchFolder(std::string_view name);
    ~CurrentScratchFolder();

  private:
    std::filesystem::path previous_;
};

// The whole file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

} // namespace testsupport
