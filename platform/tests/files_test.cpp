#include "platform/files.h"

#include "platform/printer.h"
#include "tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using test::TempDir;
using testsupport::FileBytes;
using testsupport::WriteBytes;

TEST(FilesTest, NamesMatchIgnoringCase) {
    TempDir dir;
    WriteBytes("abc.spl", "x");
    WriteBytes("KESU.DAT", "y");
    EXPECT_EQ(resolveFileName("ABC.SPL"), "abc.spl");
    EXPECT_EQ(resolveFileName("kesu.dat"), "KESU.DAT");
    EXPECT_EQ(resolveFileName("New.Spl"), "New.Spl"); // a new file keeps the case typed
}

TEST(FilesTest, AttributeQueryAnswersTheOldErrorCodes) {
    TempDir dir;
    WriteBytes("game.spl", "x");
    mkdir("folder.spl", 0755);
    EXPECT_EQ(fileAttributes("GAME.SPL"), kFileFound);
    EXPECT_EQ(fileAttributes("missing.spl"), kFileNotFound);
    EXPECT_EQ(fileAttributes("folder.spl"), kAccessDenied);
}

TEST(FilesTest, DirectorySearchByPattern) {
    TempDir dir;
    for (const char* n : {"b.spl", "A.SPL", "c.pkl", "spl", "x.splx"})
        WriteBytes(n, "");
    mkdir("d.spl", 0755);
    EXPECT_EQ(findFiles("*.SPL"), (std::vector<std::string>{"A.SPL", "b.spl"}));
    EXPECT_EQ(findFiles("?.pkl"), (std::vector<std::string>{"c.pkl"}));
    EXPECT_TRUE(matchesPattern("abc", "a*c"));
    EXPECT_TRUE(matchesPattern("ac", "a*c"));
    EXPECT_FALSE(matchesPattern("abd", "a*c"));
    EXPECT_TRUE(matchesPattern("aXbXc", "*x*X*"));
}

TEST(FilesTest, FreeSpaceIsAsked) {
    EXPECT_GT(freeSpace("."), 0u);
}

TEST(Printer, AppendsUtf8LinesToTheSpool) {
    TempDir dir;
    WriteBytes("printer.txt", "old\n");
    {
        Printer printer;
        ASSERT_TRUE(printer.open());
        printer.writeLine("Gr\x81nland");
        printer.write("a\r\nb");
        printer.writeLine();
        // Written through at once: nothing waits in a buffer.
        EXPECT_EQ(FileBytes("printer.txt"), "old\nGr\u00FCnland\na\nb\n");
    }
}

TEST(Printer, PictureNamesCountPastTheHighest) {
    TempDir dir;
    EXPECT_EQ(nextPrintScreenName("."), "print-00001.png");
    WriteBytes("print-00007.png", "");
    WriteBytes("print-0009.png", ""); // not one of ours
    EXPECT_EQ(nextPrintScreenName("."), "print-00008.png");
    // The numbering goes on past five digits, whoever put the last picture there.
    WriteBytes("print-99999.png", "");
    EXPECT_EQ(nextPrintScreenName("."), "print-100000.png");
    WriteBytes("print-100000.png", "");
    WriteBytes("print-99999999999999999999999.png", ""); // beyond any count: not ours
    EXPECT_EQ(nextPrintScreenName("."), "print-100001.png");
    // Past the last number a name can have, the lowest free one serves, and
    // the next after it: no picture is lost for want of a name.
    WriteBytes("print-999999999999999999.png", "");
    EXPECT_EQ(nextPrintScreenName("."), "print-00001.png");
    WriteBytes("print-00001.png", "");
    EXPECT_EQ(nextPrintScreenName("."), "print-00002.png");
}

TEST(Printer, ControlCodesArePrintedAsTheirGlyphs) {
    TempDir dir;
    {
        Printer printer;
        // An ESC from a protocol would otherwise clear the screen of whoever shows the spool.
        printer.writeLine("\x1b[2J\x07\tend\x7f");
    }
    EXPECT_EQ(FileBytes("printer.txt"), "\u2190[2J\u2022\u25CBend\u2302\n");
}

TEST(Printer, TwoPrintersNeverMixTheirLines) {
    TempDir dir;
    Printer a, b;
    ASSERT_TRUE(a.open() && b.open());
    a.write("first half ");
    b.writeLine("other");
    a.writeLine("second half");
    EXPECT_EQ(FileBytes("printer.txt"), "other\nfirst half second half\n");
}

TEST(Printer, ASpoolThatIsNoRegularFileIsNotOpened) {
    for (const char* kind : {"link", "fifo"}) {
        SCOPED_TRACE(kind);
        TempDir dir;
        WriteBytes("victim.txt", "kept");
        if (kind[0] == 'l')
            symlink("victim.txt", "printer.txt");
        else
            ASSERT_EQ(mkfifo("printer.txt", 0644), 0);
        Printer printer; // a FIFO without a reader would block the open for ever
        EXPECT_FALSE(printer.open());
        EXPECT_FALSE(printer.writeLine("x"));
        EXPECT_EQ(FileBytes("victim.txt"), "kept");
    }
}

} // namespace
} // namespace platform
