// The data files and their tools: the converter writes exact DOS bytes, the
// shipped files pass the check, and the check finds each kind of fault.
#include "kesu/datacheck/datacheck.h"
#include "kesu/files/data_files.h"
#include "tests/support/support.h"
#include "tools/data_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using kesu::datacheck::fileProblems;
using kesu::datacheck::Problem;

// KESU_DATA_DIR must be a string literal, because it is joined to "/" by placing the two side by
// side before the name is added.
std::string shipped(const std::string& name) {
    return testsupport::FileBytes(KESU_DATA_DIR "/" + name);
}

// Joins the problems into one text of "line: text" rows. The tests search this text for an
// expected part and also print it when they fail, so a whole-file problem shows up as a row
// beginning with 0.
std::string describe(const std::vector<Problem>& problems) {
    std::string s;
    for (const auto& p : problems)
        s += std::to_string(p.line) + ": " + p.text + "\n";
    return s;
}

// ---------------------------------------------------------------- converter

struct TextCase {
    // Printed with a failing expectation, since the loop over the cases does not otherwise say
    // which one it is at.
    const char* name;
    std::string source;
    // The exact code page 437 bytes, CR LF included. The source beside it is UTF-8.
    std::string bytes;
};

TEST(Converter, WritesCodePage437WithCrLf) {
    // Some expected strings are split in two because a hex escape takes in every hex digit that
    // follows. Written in one piece, "\xE1e" would be read as the single escape E1E, and the C
    // after \xF8 would be swallowed the same way.
    const TextCase cases[] = {
        {"umlauts and sharp s", "Grüße Ä Ö Ü ä ö ü\n",
         "Gr\x81\xE1"
         "e \x8E \x99 \x9A \x84 \x94 \x81\r\n"},
        {"degree, superscript two, box line", "°C km² ─\n",
         "\xF8"
         "C km\xFD \xC4\r\n"},
        {"DOS line ends in the source", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"empty lines kept", "a\n\n\nb\n", "a\r\n\r\n\r\nb\r\n"},
        {"a last line without line end", "a\nb", "a\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        auto result = kesu::tools::convertText(c.source);
        EXPECT_EQ(result.error, "") << c.name;
        EXPECT_EQ(result.bytes, c.bytes) << c.name;
    }
}

// A refused source must give both a message with the line number and no bytes at all, so that a
// caller cannot write half a file. The last two cases are different breaks in UTF-8: C3 followed
// by a byte that continues nothing, and a three-byte character cut off after two bytes.
TEST(Converter, RefusesWhatCodePage437Cannot) {
    const std::pair<std::string, std::string> cases[] = {
        {"ok\nPreis 5 €\n", "line 2: character U+20AC has no code page 437 form"},
        {"a\xF0\x9F\x98\x80\n", "line 1: character U+1F600 has no code page 437 form"},
        {"a\tb\n", "line 1: a tab; use blanks"},
        {"ok\n\xC3(\n", "line 2: the source is not valid UTF-8"},
        {"\xE2\x82\n", "line 1: the source is not valid UTF-8"},
    };
    for (const auto& [source, error] : cases) {
        auto result = kesu::tools::convertText(source);
        EXPECT_EQ(result.error, error) << source;
        EXPECT_EQ(result.bytes, "") << source;
    }
}

TEST(Converter, RefusesCodesThatAreControlCharacters) {
    // The screen shows a face for code 1 and a house for 127, but in a text
    // file they are control characters.
    for (char32_t c : {U'\u263A', U'\u2302', U'\u0007'})
        EXPECT_FALSE(kesu::tools::cp437FromUnicode(c).has_value()) << static_cast<long>(c);
    // The no-break space must convert, since the check wants certain prompts in KESU.SPR to end
    // with a colon and this character.
    EXPECT_EQ(kesu::tools::cp437FromUnicode(U'\u00A0'), 255);
}

// Builds a scenario source with the given number of leading values, followed by 4 age classes, 18
// reals, 7 whole numbers and 7 names. Comments and blank lines are mixed in to show that they do
// not count as entries. With 53 values the source is complete; the tests break it by editing this
// text.
std::string scenarioSource(int values) {
    std::string s = "# a comment line\n";
    for (int i = 1; i <= values; ++i)
        s += std::to_string(i) + "   # value " + std::to_string(i) + "\n";
    // The negative number checks that a sign is carried through. It also occurs just once, which
    // lets a later test find and replace this age class.
    s += "\n# people\n10\n20\n30\n-4\n";
    for (int i = 1; i <= 18; ++i)
        s += "1.5e2\n";
    // These lines carry no comment, so "\n7   #" matches only value 7 above and not the 7 written
    // here.
    for (int i = 1; i <= 7; ++i)
        s += std::to_string(i) + "\n";
    // "Grün" is four characters but five bytes in UTF-8, so it shows whether names are padded by
    // their characters after conversion.
    for (const char* name : {"Einwohner", "Herde", "Regen", "Grün", "Wasser", "Geld", "Korn"})
        s += std::string(name) + "  # name\n";
    return s;
}

TEST(Converter, WritesTheScenarioLayout) {
    auto result = kesu::tools::convertScenario(scenarioSource(53));
    ASSERT_EQ(result.error, "");
    ASSERT_TRUE(result.bytes.ends_with("\r\n"));
    // Indexes count from 0: values 0 to 52, separator 53, age classes 54 to 57, separator 58,
    // reals 59 to 76, separator 77, whole numbers 78 to 84, separator 85, names 86 to 92. The
    // edits of KESU.DAT further down use the same positions.
    const std::vector<std::string> lines = testsupport::DosLines(result.bytes);
    ASSERT_EQ(lines.size(), 93u); // 53 + 1 + 4 + 1 + 18 + 1 + 7 + 1 + 7
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[52], "53");
    EXPECT_EQ(lines[53].substr(0, 3), "-- ");
    EXPECT_EQ(lines[54], "10");
    EXPECT_EQ(lines[57], "-4");
    EXPECT_EQ(lines[59], "1.5e2");
    EXPECT_EQ(lines[78], "1");
    // Names are filled with blanks to 10 characters: nine letters get one blank here, and the four
    // of "Grün" get six below.
    EXPECT_EQ(lines[86], "Einwohner ");
    EXPECT_EQ(lines[89], "Gr\x81n      ");
}

TEST(Converter, RefusesABrokenScenarioSource) {
    // The source already holds 53 + 4 + 18 + 7 + 7 = 89 entries, so this 7 is the ninetieth.
    std::string tooMany = scenarioSource(53) + "7\n";
    std::string word = scenarioSource(53);
    // The line end in the search text keeps 17, 27 and the like from matching. If the text were
    // not found, replace would throw, so a changed scenarioSource cannot leave the source unbroken
    // without notice.
    word.replace(word.find("\n7   #"), 6, "\nsieben #");
    std::string fraction = scenarioSource(53);
    fraction.replace(fraction.find("\n-4\n"), 4, "\n2.5\n");
    std::string longName = scenarioSource(53);
    // "Einwohnerzahl" has 13 characters, three more than a name may hold.
    longName.replace(longName.find("Einwohner"), 9, "Einwohnerzahl");
    const std::pair<std::string, std::string> cases[] = {
        {"1\n2   # two values only\n", "line 2: the source ends before value 3"},
        {tooMany, "more entries than the scenario file holds"},
        {word, "value 7 is not a decimal number"},
        {fraction, "age class 4 is not a whole number"},
        {longName, "an indicator name holds at most 10 characters"},
    };
    for (const auto& [source, error] : cases) {
        SCOPED_TRACE(error);
        auto result = kesu::tools::convertScenario(source);
        // Only a part of the message is compared, so it may also say where in the source the error
        // stands.
        EXPECT_NE(result.error.find(error), std::string::npos) << result.error;
        EXPECT_EQ(result.bytes, "");
    }
}

// ---------------------------------------------------------------- shipped files

TEST(ShippedFiles, PassTheCheck) {
    for (const char* name : kesu::kDataFiles) {
        std::string bytes = shipped(name);
        // An empty file stops the test here, before the check can report a long list of things
        // missing from it.
        ASSERT_FALSE(bytes.empty()) << name;
        auto problems = fileProblems(name, bytes);
        EXPECT_TRUE(problems.empty()) << name << "\n" << describe(problems);
    }
}

// ---------------------------------------------------------------- broken files

// Index of line k (0 = the header) of the record with the given header.
std::size_t recordLine(const std::vector<std::string>& lines, const std::string& header, int k) {
    // The header must be the whole line, and the first match counts. k is not compared with the
    // record's length, so a k that is too large reaches into the following record.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == header) return i + k;
    // ADD_FAILURE marks the test as failed but does not stop it. The 0 returned gives the edit a
    // usable index to go on with.
    ADD_FAILURE() << "no header " << header;
    return 0;
}

using Edit = std::function<void(std::vector<std::string>&)>;

// Replaces a line and leaves the line count as it was, so the records after it stay in place. In a
// text block, k = 1 is row 0 on the screen: the label set at k = 11 of block 331 is reported in
// row 10. The arguments are captured by value because the edit runs long after this call has
// returned.
Edit setLine(std::string header, int k, std::string text) {
    return [=](std::vector<std::string>& l) { l[recordLine(l, header, k)] = text; };
}
// Removes n lines from line k on, and the lines below move up. With k = 0 the header goes too: 11
// lines take out a whole menu (header and 10 lines), and 3 lines a whole message (header and 2
// lines). The n lines must all exist, since erase does not check the range.
Edit eraseLines(std::string header, int k, int n) {
    return [=](std::vector<std::string>& l) {
        auto at = l.begin() + static_cast<long>(recordLine(l, header, k));
        l.erase(at, at + n);
    };
}
// Adds a record at the end of the file. The tests use it for the translated warnings, which are
// optional, so there is no record of theirs to edit.
Edit appendLines(std::vector<std::string> more) {
    return [=](std::vector<std::string>& l) { l.insert(l.end(), more.begin(), more.end()); };
}
// Counts from the start of the file, since the scenario has no record headers to search for. Index
// 53 is the separator after the 53 values.
Edit eraseLine(int index) {
    return [=](std::vector<std::string>& l) { l.erase(l.begin() + index); };
}

struct Fault {
    const char* file;
    const char* what;
    // Works on the file's lines without their line ends; the test joins them again afterwards.
    Edit edit;
    // The text "no problem" is a marker instead: the edited file must then pass. It is used for
    // values that just fit.
    const char* expected; // part of the problem the check must report
};

TEST(BrokenFiles, EachFaultIsFound) {
    // Several cases sit at a limit. A menu item of 7 characters passes and one of 8 does not; a
    // warning of 32 passes and one of 33 does not. The name prompt is 33 characters long, which
    // leaves 39 - 33 = 6 for an entry of 8. Four age classes of 3 make 12 inhabitants, one below
    // the 13 needed. "Sack" in block 331 begins at column 25, the extra cell that clearing a value
    // field also touches.
    const Fault faults[] = {
        {"KESU.MNU", "an item line lost", eraseLines("_000332", 6, 1),
         "menu 332 (herd dialogue) has 5 items; it needs 6"},
        {"KESU.MNU", "record short by six lines", eraseLines("_000332", 5, 6),
         "menu 332 has only 6 of its 10 lines: it swallows the next header"},
        {"KESU.MNU", "menu missing", eraseLines("_003352", 0, 11),
         "menu 3352 (meat dialogue) is missing"},
        {"KESU.MNU", "lower-case key", setLine("_000331", 1, "kaufen"), "which no key selects"},
        {"KESU.MNU", "key used twice", setLine("_000331", 2, "Kauf 2"), "key K is taken by item 1"},
        {"KESU.MNU", "item of exactly 7 characters", setLine("_000003", 3, "Planung"),
         "no problem"},
        {"KESU.MNU", "item too wide", setLine("_000003", 3, "Plaenen1"),
         "longer than the 7 characters"},
        {"KESU.MNU", "an item fewer", setLine("_000003", 7, ""),
         "menu 3 (year menu) has 6 items; it needs 7"},
        {"KESU.MNU", "blank item inside", setLine("_000002", 2, " Laden"), "item 2 is blank"},
        {"KESU.MNU", "a shown-only word in the key colour", setLine("_000001", 1, "Dorf"),
         "menu 1 (introduction), item 1 begins with D, which stands out like a key"},
        {"KESU.TXT", "label on a price", setLine("_000331", 4, "  Kaufen               je Sack"),
         "block 331 (grain dialogue), row 3 column 27: the program draws the value of field 1"},
        {"KESU.TXT", "label on the cell after a field",
         setLine("_000331", 11, "Ernte                    Sack"), "row 10 column 25"},
        {"KESU.TXT", "text on the warning rows", setLine("_000031", 20, "Warnung:"),
         "block 31 (status screen), row 19 column 0: the program draws the shortage warning"},
        {"KESU.TXT", "title over the year", setLine("_000031", 1, "LAGE DES DORFES IM JAHR NUMMER"),
         "row 0 column 22: the program draws the year"},
        {"KESU.TXT", "text in a chart", setLine("_000322", 11, "          Regen"),
         "block 322 (rainfall chart), row 10 column 10: the program draws the bars and axes"},
        {"KESU.TXT", "line of 33 characters", setLine("_000036", 3, std::string(33, 'x')),
         "block 36 (year menu help), line 3 is longer than the 32 columns"},
        {"KESU.TXT", "page short by one line", eraseLines("_000033", 20, 2),
         "block 33 has only 20 of its 21 lines: it swallows the next header"},
        {"KESU.TXT", "protocol heads gone", setLine("_000900", 8, ""),
         "no protocol header line has a heading over each of the nine fields"},
        {"KESU.SPR", "no room for the name",
         setLine("_006", 2, "Name (bis 8 Zeichen, ohne Punkt):"),
         "message 6 (name of a new game) leaves 6 characters after its text; the entry needs 8"},
        {"KESU.SPR", "entry against the colon", setLine("_010", 2, "Einheiten (0 = kein Kauf):"),
         "message 10 (grain purchase) must end with a colon and a no-break space"},
        {"KESU.SPR", "question against the colon", setLine("_005", 1, "Bist du sicher? (J/N):"),
         "message 5 (confirmation) must end with a colon and a no-break space"},
        {"KESU.SPR", "confirmation on two lines", setLine("_005", 2, "(J/N):"),
         "message 5 (confirmation) is shown on one line only"},
        {"KESU.SPR", "well label too wide", setLine("_019", 1, "Plan: neue Brunnen bohren"),
         "message 19 (label of wells to build), line 1 is longer than the 23 characters"},
        {"KESU.SPR", "message missing", eraseLines("_040", 0, 3),
         "message 40 (unreadable saved game) is missing"},
        {"KESU.SPR", "a translated warning that fills its row",
         appendLines({"_042", std::string(32, 'x'), ""}), "no problem"},
        {"KESU.SPR", "a translated warning wider than its row",
         appendLines({"_045", std::string(33, 'x'), ""}),
         "message 45 (warning: too little water for the pasture), line 1 is longer than the 32"},
        {"KESU.SPR", "a translated warning on two lines", appendLines({"_048", "DEBTS", "!!"}),
         "message 48 (warning: debts) is shown on one line only"},
        {"KESU.SPR", "print notice without the file", setLine("_052", 1, "Gedruckt"),
         "message 52 (notice after a print) must hold {} once, where the file's name goes"},
        {"KESU.SPR", "print notice naming the file twice",
         setLine("_053", 1, "Nicht gedruckt: {} {}"), "message 53 (notice of a picture not "
                                                      "printed) must hold {} once"},
        {"KESU.SPR", "print notice on two lines", setLine("_052", 2, "{}"),
         "message 52 (notice after a print) is shown on one line only"},
        {"KESU.SPR", "print notice missing", eraseLines("_053", 0, 3),
         "message 53 (notice of a picture not printed) is missing"},
        {"KESU.SPR", "lower-case yes letter", setLine("_001", 1, "ja"), "yes letter"},
        {"KESU.SPR", "a character the font lacks",
         setLine("_003", 1, "Weiter mit der Leertaste \xF8"),
         "message 3 (wait for the space bar), line 1: the screen's font has no °"},
        {"KESU.SPR", "message of 40 characters", setLine("_011", 2, std::string(40, 'x')),
         "message 11 (refusal), line 2 is longer than the 39 characters"},
        {"KESU.DAT", "a word for a number", [](std::vector<std::string>& l) { l[3] = "100km"; },
         "value 4 is not a number"},
        {"KESU.DAT", "separator missing", eraseLine(53), "separates the blocks"},
        {"KESU.DAT", "too few people",
         [](std::vector<std::string>& l) { l[54] = l[55] = l[56] = l[57] = "3"; },
         "fewer than 13 inhabitants"},
        {"KESU.DAT", "an eighth indicator number on the names' separator",
         [](std::vector<std::string>& l) { l[85] = "12"; },
         "the line before the first indicator name separates the blocks"},
        {"KESU.DAT", "a real beyond the program's, read from the bytes as the file's",
         [](std::vector<std::string>& l) { l[0] = "1E39"; },
         "the program stops reading it: Runtime error 205 at kesu::DosTextReader::readReal "
         "(KESU.DAT)"},
        {"KESU.DAT", "name not padded", [](std::vector<std::string>& l) { l[86] = "Regen"; },
         "indicator name 1 is shorter than 10 characters"},
        {"KESU.DAT", "a tractor too dear for its field",
         [](std::vector<std::string>& l) { l[61] = "400000"; }, // price 3
         "price 3 grows too large for its field of 6 characters in the field equipment dialogue"},
        {"KESU.DAT", "no land", [](std::vector<std::string>& l) { l[3] = "0"; },
         "the land area (value 4) must be above 0"},
    };
    for (const Fault& f : faults) {
        std::string original = shipped(f.file);
        auto lines = testsupport::DosLines(original);
        f.edit(lines);
        std::string broken = testsupport::DosText(lines);
        // Guards against an edit that happens to write what the file already holds; the check
        // would then be run on an unbroken file.
        ASSERT_NE(broken, original) << f.what;
        auto problems = fileProblems(f.file, broken);
        // Compared as a std::string, because == on two char pointers would compare addresses and
        // not the text.
        if (std::string(f.expected) == "no problem") {
            EXPECT_TRUE(problems.empty()) << f.what << "\n" << describe(problems);
            continue;
        }
        // One edit can cause several problems, so the expected text need only appear somewhere
        // among them.
        EXPECT_NE(describe(problems).find(f.expected), std::string::npos)
            << f.file << ", " << f.what << ": expected \"" << f.expected << "\", got\n"
            << describe(problems);
    }
}

TEST(BrokenFiles, ByteFaultsAreFound) {
    // These faults lie in single bytes and line ends, so the edits are made on the file's bytes
    // and not on a list of its lines.
    std::string menus = shipped("KESU.MNU");
    std::string lf = menus;
    // Erases one character at the place found, the CR, and leaves the LF. Each pass removes one CR
    // LF pair, so the loop ends when none is left.
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.erase(at, 1);
    std::string utf8 = menus;
    utf8.replace(utf8.find('\x81'), 1, "\xC3\xBC"); // the ü of "Zurück" as UTF-8
    std::string ctrlZ = menus;
    // Placed directly before a header, so that more records follow the Ctrl-Z.
    ctrlZ.insert(ctrlZ.find("_000033"), "\x1A");
    // The file itself ends with CR LF, so this becomes a last line of its own without a line end.
    std::string noEnd = menus + "Kommentar";
    const std::pair<std::string, std::string> cases[] = {
        {lf, "a line end that is not CR LF"},
        {utf8, "UTF-8 bytes; the program reads code page 437"},
        {ctrlZ, "a Ctrl-Z, which ends the file for the program"},
        {noEnd, "the last line has no CR LF"},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_NE(describe(fileProblems("KESU.MNU", bytes)).find(expected), std::string::npos)
            << expected << "\n"
            << describe(fileProblems("KESU.MNU", bytes));
}

TEST(BrokenFiles, UnknownFileNameIsAProblem) {
    // The content has a proper line end, and exactly one problem is expected: the name alone.
    EXPECT_EQ(fileProblems("dir/README", "x\r\n").size(), 1u);
    // A folder before the name and lower case are both accepted, which the tool relies on when it
    // passes the whole path.
    EXPECT_TRUE(fileProblems("dir/kesu.mnu", shipped("KESU.MNU")).empty());
}

} // namespace

// ---------------------------------------------------------------- avoided words

namespace {

using kesu::datacheck::avoidedWordProblems;
using kesu::datacheck::readAvoidedWords;

TEST(AvoidedWords, AWordOfTheListIsFoundWholeInAnyCaseOnItsLine) {
    std::vector<Problem> listProblems;
    // The comment line and the blank line must give neither an entry nor a problem, so four lines
    // yield two words. The list is UTF-8 while the files are code page 437, so "Grün" can only be
    // found if the two are brought to one encoding.
    const auto words = readAvoidedWords("# one word for one thing\n\nFelder = Äcker\nGrün = Pflanzen\n",
                                        listProblems);
    ASSERT_TRUE(listProblems.empty()) << describe(listProblems);
    ASSERT_EQ(words.size(), 2u);
    struct Case {
        std::string line; // code page 437
        std::string found; // the word reported, or empty
    };
    // The word is expected as the file writes it, not as the list does: "FELDER" for the entry
    // "Felder". The ü is 81 and its capital 9A, so matching in any case must cover more than the
    // letters A to Z. "Äcker" is the word to use instead and is not reported.
    const Case cases[] = {
        {"Die Felder sind trocken.", "Felder"},
        {"DIE FELDER", "FELDER"},
        {"Das Gr\x81n schwindet", "Gr\x81n"},
        {"DAS GR\x9aN", "GR\x9aN"}, // the umlaut's capital
        {"Feldweg, Gr\x81nland und Felderbau", ""}, // parts of longer words
        {"Die \x8e" "cker und das Feld", ""},
        {"(Felder)", "Felder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto problems = avoidedWordProblems("Kopf\r\n" + c.line + "\r\n", words);
        if (c.found.empty()) {
            EXPECT_TRUE(problems.empty()) << describe(problems);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << describe(problems);
        EXPECT_EQ(problems[0].line, 2);
        // The quotes are part of the search, so a longer word that merely contains the expected
        // one would not satisfy it.
        EXPECT_NE(problems[0].text.find("\"" + c.found + "\""), std::string::npos) << problems[0].text;
    }
}

TEST(AvoidedWords, AMalformedListLineIsAProblem) {
    for (const char* list : {"Felder\n", "= \xc3\x84" "cker\n", "Felder =\n", "zwei Worte = eins\n"}) {
        std::vector<Problem> problems;
        EXPECT_TRUE(readAvoidedWords(list, problems).empty()) << list;
        ASSERT_EQ(problems.size(), 1u) << list;
        EXPECT_EQ(problems[0].line, 1) << list;
    }
}

} // namespace
