#pragma once
// Plays kesu headless in a scratch directory from a key script and collects
// what it left behind: exit status, error text, screens and files.
#include "platform/graphics.h"
#include "tests/support/support.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kesu::test {

struct ProgramRun {
    int status = -1;
    std::string errors;
    // The recognised text of every screen, in the order the program wrote them.
    std::vector<std::string> screens;
    // The picture of each screen; none while the text screen was shown.
    std::vector<std::optional<platform::Framebuffer>> pictures;
    std::vector<std::string> bells;
};

// A fresh, empty game folder.
class GameFolder {
  public:
    const std::filesystem::path& path() const { return folder_.path(); }
    // Runs kesu with `keys` (the key-script language) and extra options.
    ProgramRun run(const std::string& keys, const std::vector<std::string>& options = {}) const;
    // Runs kesu with exactly these arguments and no key script; standard output
    // goes to `out`.
    int runPlain(const std::vector<std::string>& arguments, std::string& out) const;

    std::string read(const std::string& name) const;
    void write(const std::string& name, const std::string& bytes) const;
    bool exists(const std::string& name) const;
    // The names of the files in the folder, sorted.
    std::vector<std::string> files() const;

  private:
    testsupport::ScratchFolder folder_{"kesu_game"};
};

// The index of the first screen at or after `from` that contains `text`, or -1.
int FindScreen(const ProgramRun& play, const std::string& text, int from = 0);

} // namespace kesu::test
