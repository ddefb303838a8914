/*
 * Checks the rules for game names and for the files that belong to them. Typed names are taken
 * through the cut at the full stop and then through the validity check. The other tests put files
 * into a scratch directory and look at which file a name leads to and which games are listed.
 */
#include "kesu/game/game_name.h"
#include "kesu/game/saved_game_list.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kesu {
namespace {

// Validity is that of the cut text, not of the typed one: abc.xy is accepted because abc is left
// of it.
struct NameCase {
    const char* typed;
    const char* cut;
    bool valid;
};

TEST(GameName, CutAtTheFirstFullStopThenOnlyPlainFileNames) {
    const NameCase cases[] = {
        {"abc.xy", "abc", true},
        {".spl", "", false},
        {"../x", "", false},
        {"a.b.c", "a", true},
        {"/tmp/x", "/tmp/x", false},
        {"a/b", "a/b", false},
        {"a\\b", "a\\b", false},
        {"a*b", "a*b", false},
        {"a b", "a b", false},
        {"a:b", "a:b", false},
        {"a?b", "a?b", false},
        {"a+b", "a+b", false},
        {"a,b", "a,b", false},
        {"a;b", "a;b", false},
        {"a=b", "a=b", false},
        {"a[b]", "a[b]", false},
        {"a\"b", "a\"b", false},
        {"a<b>", "a<b>", false},
        {"a|b", "a|b", false},
        {"Dorf_1", "Dorf_1", true},
        {"!#$%&'()", "!#$%&'()", true},
        {"-@^_{}`Z", "-@^_{}`Z", true},
        {"123456789", "123456789", false}, // nine characters never come from the editor
    };
    for (const NameCase& c : cases) {
        std::string cut = CutAtFullStop(c.typed);
        EXPECT_EQ(cut, c.cut) << c.typed;
        EXPECT_EQ(IsGameName(cut), c.valid) << c.typed;
    }
}

// The folder is a member, so it is there before the test body starts. Touch and the tested
// functions use relative names and rely on it being the current directory.
class InScratchDirectory : public ::testing::Test {
  protected:
    static void Touch(const std::string& name) { std::ofstream(name) << "x"; }

  private:
    testsupport::CurrentScratchFolder folder_{"kesu_game_names"};
};

// The extension counts too: Dorf.SPL is no match for .pkl, so that name is put together as asked
// for.
TEST_F(InScratchDirectory, AnExistingFileOfAnotherCaseIsThatGamesFile) {
    Touch("Dorf.SPL");
    EXPECT_EQ(GameFileName("DORF", ".spl"), "Dorf.SPL");
    EXPECT_EQ(GameFileName("dorf", ".spl"), "Dorf.SPL");
    EXPECT_EQ(GameFileName("neu", ".spl"), "neu.spl");
    EXPECT_EQ(GameFileName("Dorf", ".pkl"), "Dorf.pkl");
}

TEST_F(InScratchDirectory, SavedGameListIsSortedUpperCaseAndOnlyResumableNames) {
    // Two spellings of alpha give one entry. The stem of toolongname.spl has eleven characters,
    // that of .spl none, and the last three names lack the ending.
    for (const char* name : {"zeta.spl", "Alpha.SPL", "beta.Spl", "alpha.spl", "x.y.spl",
                             "toolongname.spl", "a b.spl", ".spl", "game.pkl", "spl", "c.splx"}) {
        Touch(name);
    }
    std::vector<std::string> expected{"ALPHA", "BETA", "ZETA"};
    EXPECT_EQ(SavedGameNames(), expected);
}

} // namespace
} // namespace kesu
