#pragma once
// What the tests share: scratch folders, whole files, the fixture files of
// tests/data, DOS text and resource records built in place, and programs run
// without a shell (spawn.h).
#include "tests/support/spawn.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A fresh empty folder of its own under the temporary directory, its name
// beginning with `prefix`, removed again with the object unless `keepIf`
// (asked then) says to leave it for a look; a kept folder is named on
// standard error.
class ScratchFolder {
  public:
    using KeepIf = std::function<bool()>;
    explicit ScratchFolder(std::string_view prefix, KeepIf keepIf = {});
    // A folder named by the user instead of a fresh one: made when missing,
    // its contents left as they are, removed in the end in the same way.
    struct ChosenFolder {
        std::filesystem::path folder;
    };
    ScratchFolder(ChosenFolder at, KeepIf keepIf);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
    KeepIf keepIf_;
};

// A scratch folder that is the current directory while it lives.
class CurrentScratchFolder : public ScratchFolder {
  public:
    explicit CurrentScratchFolder(std::string_view prefix);
    ~CurrentScratchFolder();

  private:
    std::filesystem::path previous_;
};

// The whole file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& file);
// False when the file could not be written whole.
bool WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// The names of the entries of `folder`, sorted.
std::vector<std::string> FileNames(const std::filesystem::path& folder);

// A file of the tests' fixture folder (tests/data), by its path there.
std::filesystem::path Fixture(std::string_view name);

// DOS text: every line ended with CR LF, the last one too.
std::string DosText(std::initializer_list<std::string_view> lines);
std::string DosText(const std::vector<std::string>& lines);
// The lines of DOS text without their line ends; a last line without one counts.
std::vector<std::string> DosLines(std::string_view text);

// The lines of text ended by LF (a log, a printer spool), without their ends.
std::vector<std::string> TextLines(std::string_view text);

// A resource file's records: each a header "_" and its number in `digits`
// digits, then exactly `lines` lines (the record's text, padded with empty
// lines or cut).
struct Record {
    int number;
    std::vector<std::string> text;
};
std::string RecordText(const std::vector<Record>& records, int digits, std::size_t lines);

} // namespace testsupport
