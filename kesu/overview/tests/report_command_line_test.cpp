// kesu-report's command line: both forms of a value, the files anywhere and
// after "--", and each fault in kesu-report's words.
#include "kesu/overview/report_command_line.h"

#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace kesu {
namespace {

// Flattens a parse into one line so that each case compares as a string: shown first, the options
// in a fixed order whatever order they were typed in, then the files. Empty texts are left out, so
// "--out=" reads like no --out at all.
std::string readAs(const std::vector<std::string>& arguments) {
    try {
        const ReportArguments a = readReportArguments(arguments);
        std::string read = a.shown;
        auto add = [&read](const std::string& part) { read += (read.empty() ? "" : " ") + part; };
        if (!a.out.empty()) add("out=" + a.out);
        if (!a.csv.empty()) add("csv=" + a.csv);
        if (a.csvFormat == CsvFormat::excel) add("excel");
        if (a.language) add(*a.language == ReportLanguage::english ? "en" : "de");
        if (!a.options.title.empty()) add("title=" + a.options.title);
        if (a.options.classOnly) add("class-only");
        // Brackets keep an empty file name visible, as "[]".
        for (const auto& input : a.inputs)
            add("[" + input.string() + "]");
        return read;
    } catch (const platform::CommandLineError& e) {
        // A fault becomes its message, so results and faults share one expected column. Another
        // exception type escapes and fails the test.
        return e.what();
    }
}

TEST(ReportCommandLine, ReadsAsAlways) {
    struct Case {
        std::vector<std::string> arguments;
        std::string read;
    };
    // A value is taken as it stands: in "--out -- a -- -x" the first "--" is the file name and
    // only the second ends the options. A repeated option keeps its last value, and reading stops
    // at the first fault or at --help, so what follows either goes unreported. Byte 0x81 comes
    // back as the UTF-8 pair c3 bc.
    const std::vector<Case> cases = {
        {{"a.pkl", "--out", "p.html", "--csv=c.csv", "b", "--csv-format=excel", "--lang", "en",
          "--title=x=y", "--class-only"},
         "out=p.html csv=c.csv excel en title=x=y class-only [a.pkl] [b]"},
        {{"--lang", "en", "--lang=de", "--csv-format", "plain"}, "de"},
        {{"--out", "--", "a", "--", "-x", "--out", "b", "--"}, "out=-- [a] [-x] [--out] [b] [--]"},
        {{"--out=", "--title=", "a"}, "[a]"},
        {{"--out", "--lang", "", "a"}, "out=--lang [] [a]"},
        {{"a", "--help", "--nonsense"}, "--help [a]"},
        {{"--version"}, "--version"},
        {{"--out"}, "--out needs a file name"},
        {{"--csv"}, "--csv needs a file name"},
        {{"--title"}, "--title needs a text"},
        {{"--lang"}, "--lang takes de or en"},
        {{"--lang", "fr"}, "--lang takes de or en"},
        {{"--lang="}, "--lang takes de or en"},
        {{"--lang=de|en"}, "--lang takes de or en"},
        {{"--csv-format"}, "--csv-format takes plain or excel"},
        {{"--csv-format=Excel"}, "--csv-format takes plain or excel"},
        {{"--nonsense"}, "unknown option --nonsense"},
        {{"-"}, "unknown option -"},
        {{"-x", "a"}, "unknown option -x"},
        {{"--class-only=1"}, "unknown option --class-only=1"},
        {{"--help=1"}, "unknown option --help=1"},
        {{"--t\x81r"},
         "unknown option --t\xc3\xbc"
         "r"},
        {{"--nonsense", "--lang", "fr"}, "unknown option --nonsense"},
        {{"--lang", "fr", "--nonsense"}, "--lang takes de or en"},
        {{"a", "--nonsense", "--help"}, "unknown option --nonsense"},
    };
    for (const Case& c : cases) {
        // The rows have no names, so a failure prints its arguments.
        std::string line;
        for (const std::string& a : c.arguments)
            line += " [" + a + "]";
        EXPECT_EQ(readAs(c.arguments), c.read) << "arguments:" << line;
    }
}

} // namespace
} // namespace kesu
