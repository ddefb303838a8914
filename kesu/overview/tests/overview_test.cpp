// Reading protocols back, telling the ending from them, and the spreadsheet,
// the charts and the page made from them.
#include "kesu/files/saved_game_file.h"
#include "kesu/model/scenario.h"
#include "kesu/overview/class_input.h"
#include "kesu/overview/class_page.h"
#include "kesu/overview/decisions_table.h"
#include "kesu/overview/ending.h"
#include "kesu/overview/line_chart.h"
#include "kesu/sim/batch.h"
#include "runtime/dostext.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <utility>

namespace kesu {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = "Kopf\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nJahr ...\r\n";

// Lets the game's own protocolLine lay out the line, so the reader is tested against what the game
// writes. The herd of 99.6 comes out as the text "100". Year and people must fit int16, and fields
// not set here keep the values of a fresh VillageState.
std::string protocolYearLine(int year, int people, long long money) {
    VillageState s;
    s.year = static_cast<std::int16_t>(year);
    s.populationHistory[kStepHistoryYears] = static_cast<std::int16_t>(people);
    s.values.herdSize = Real(99.6);
    s.values.capital = Real(static_cast<double>(money));
    return protocolLine(s) + "\r\n";
}

// The text after the byte 0x1A is no year line, so noFault also shows that reading stops at that
// byte. The blank line before it is accepted.
TEST(ReadProtocolTest, YearLinesAsWritten) {
    // A capital too wide for its field shifts the harvest to the right.
    const ProtocolContents c =
        readProtocol(kHeader + protocolYearLine(1, 400, -1234567) +
                     protocolYearLine(2, 12, -12345678) + "\r\n\x1a" + "after the end of the file");
    // An ASSERT, because the lines below index the years and must not run without them.
    ASSERT_EQ(c.fault, ProtocolFault::noFault);
    ASSERT_EQ(c.years.size(), 2u);
    EXPECT_EQ(c.years[0].textOf(ProtocolField::herd), "100");
    // One character longer than the money of year 1, and still read whole. The harvest behind it
    // is still found as "0" further down.
    EXPECT_EQ(c.years[1].textOf(ProtocolField::money), "-12345678");
    EXPECT_EQ(c.years[1].value(ProtocolField::money), -12345678);
    EXPECT_EQ(c.years[1].value(ProtocolField::inhabitants), 12);
    EXPECT_EQ(c.years[1].textOf(ProtocolField::harvest), "0");
}

TEST(ReadProtocolTest, DamagedAndForeignFiles) {
    VillageState saved;
    loadScenario(saved, KESU_DATA_DIR "/KESU.DAT");
    // The first 18 characters hold the year, the inhabitants and a space. Cases with
    // good.substr(18) put their own text of the same width in front, so the rest of the line stays
    // in its columns.
    const std::string good = protocolYearLine(1, 400, 5);
    struct Case {
        std::string bytes;
        ProtocolFault fault;
        int line;
    };
    const Case cases[] = {
        {"", ProtocolFault::shortHeader, 0},
        {"Kopf\r\nnur fünf\r\n\r\n\r\n\r\n", ProtocolFault::shortHeader, 5},
        {kHeader, ProtocolFault::noYear, 10},
        {kHeader + "\r\n\r\n", ProtocolFault::noYear, 12},
        {kHeader + good + good.substr(0, 60) + "\r\n", ProtocolFault::badLine, 12},
        {kHeader + good + "       3 " + good, ProtocolFault::badLine, 12},
        {kHeader + "       1      4a0 " + good.substr(18), ProtocolFault::badLine, 11},
        {kHeader + "       1       -- " + good.substr(18), ProtocolFault::badLine, 11},
        // The year and the inhabitants are int16 in the game.
        {kHeader + "       1    40000 " + good.substr(18), ProtocolFault::badLine, 11},
        {kHeader + good + "\r\n" + good, ProtocolFault::badLine, 12},
        // A saved game under a protocol's name.
        {savedGameText(saved), ProtocolFault::badLine, 11},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), ProtocolFault::shortHeader, 1},
    };
    for (const Case& c : cases) {
        // Names the case by its place in the array, since the bytes alone can be hard to tell
        // apart in a failure message.
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        const ProtocolContents r = readProtocol(c.bytes);
        EXPECT_EQ(r.fault, c.fault) << c.bytes;
        EXPECT_EQ(r.faultLine, c.line) << c.bytes;
        EXPECT_TRUE(r.years.empty());
    }
}

// The second 14 drops the 14 and 15 kept so far, which leaves 13, then 14 with money 4 and 15 with
// money 5. Only 14 is reported as replayed, because the old 15 is already gone when the new one
// comes.
TEST(ReadProtocolTest, AYearThatComesAgainStartsTheChronicleAnew) {
    const ProtocolContents c = readProtocol(
        kHeader + protocolYearLine(13, 50, 1) + protocolYearLine(14, 50, 2) +
        protocolYearLine(15, 50, 3) + protocolYearLine(14, 50, 4) + protocolYearLine(15, 50, 5));
    ASSERT_EQ(c.fault, ProtocolFault::noFault);
    ASSERT_EQ(c.years.size(), 3u);
    EXPECT_EQ(c.years[1].value(ProtocolField::money), 4);
    EXPECT_EQ(c.years[2].value(ProtocolField::money), 5);
    EXPECT_EQ(c.replayedYears, std::vector<long long>{14});
}

// The years kept rise strictly, whatever order the lines come in; every
// line that comes back to a year kept is counted.
TEST(ReadProtocolTest, YearsThatComeAgainInAnyOrder) {
    struct Case {
        std::vector<int> lines;
        std::vector<int> kept;
        std::vector<long long> again;
    };
    // A line that is not later than the last year kept drops the kept years from its own year on
    // and is counted. In {5, 3, 4} the 3 drops the 5 and is counted, though no 3 was there before.
    // In {5, 5, 5} the second and the third line each count.
    const Case cases[] = {{{1, 2, 3, 2, 3, 4}, {1, 2, 3, 4}, {2}},
                          {{1, 2, 3, 1}, {1}, {1}},
                          {{5, 3, 4}, {3, 4}, {3}},
                          {{5, 5, 5}, {5}, {5, 5}},
                          {{1, 3, 2, 3}, {1, 2, 3}, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - &cases[0]));
        std::string text = kHeader;
        // The money is the line's index, so it tells which of several lines for one year was kept.
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            text += protocolYearLine(c.lines[i], 50, static_cast<long long>(i));
        const ProtocolContents read = readProtocol(text);
        std::vector<int> kept;
        for (const ProtocolYear& y : read.years)
            kept.push_back(static_cast<int>(y.value(ProtocolField::year)));
        EXPECT_EQ(kept, c.kept) << ::testing::PrintToString(c.lines);
        EXPECT_EQ(read.replayedYears, c.again) << ::testing::PrintToString(c.lines);
        // The later line counts.
        EXPECT_EQ(read.years.back().value(ProtocolField::money),
                  static_cast<double>(c.lines.size() - 1));
    }
}

TEST(Ending, FromTheYearLines) {
    struct YearLine {
        int year, people;
        long long money;
    };
    struct Case {
        std::vector<YearLine> lines;
        Ending ending;
    };
    // The last year decides: 12 people mean abandoned, 13 do not. Abandoned goes before bankrupt
    // when both would fit. Bankrupt takes money below -1000000 in each of the last two lines, and
    // those must be successive years: -1000000 itself is not enough, years 1 and 3 do not count
    // together, and a recovery in the last year clears it.
    const Case cases[] = {
        {{{1, 400, 0}, {2, 13, 0}}, Ending::running},
        {{{1, 400, 0}, {2, 12, 0}}, Ending::abandoned},
        {{{1, 12, -2000000}, {2, 12, -2000000}}, Ending::abandoned},
        {{{1, 400, 0}, {2, 400, -1000001}}, Ending::running},
        {{{1, 400, -1000001}, {2, 400, -1000001}}, Ending::bankrupt},
        {{{1, 400, -1000001}, {2, 400, -1000000}}, Ending::running},
        {{{1, 400, -5000000}, {3, 400, -5000000}}, Ending::running},
        {{{1, 400, -5000000}, {2, 400, -5000000}, {3, 400, 0}}, Ending::running},
    };
    for (const Case& c : cases) {
        std::string bytes = kHeader;
        for (const YearLine& l : c.lines)
            bytes += protocolYearLine(l.year, l.people, l.money);
        EXPECT_EQ(endingOf(readProtocol(bytes).years), c.ending) << bytes;
    }
}

// The rule on the protocol agrees with the game's own flags on real games.
TEST(Ending, ProtocolAgreesWithTheGame) {
    const testsupport::ScratchFolder dir("kesu_overview");
    struct Case {
        std::string planText;
        Ending ending;
    };
    // One plan for each ending: no decisions at all, an order for 1000 tractors, and a word that
    // stands for the recorded plan file chosen below.
    const Case cases[] = {
        {"[]", Ending::abandoned},
        {R"([{"tractorOrder": 1000}])", Ending::bankrupt},
        {"herder", Ending::running},
    };
    for (const Case& c : cases) {
        std::string error;
        sim::GameSettings game;
        game.scenario = KESU_DATA_DIR "/KESU.DAT";
        // The same clock for all three games, so that only the plan differs.
        game.clock = {9, 30, 5, 12};
        // The careful herder's recorded game, which the balance tests keep alive.
        game.plan = c.planText == "herder"
                        ? *kesu::readPlan(KESU_BALANCE_PLANS "/herder-0930.json", error)
                        : *kesu::parsePlan(c.planText, error);
        // An upper limit. The herder's game has come to no end when these years are played.
        game.years = 40;
        game.name = "G";
        game.out = dir.path();
        const sim::GameResult result = sim::playBatchGame(game, error);
        // Settles first that the game itself ended as the case says. Only then does the comparison
        // with the protocol mean anything.
        ASSERT_EQ(result.ending, c.ending) << c.planText;
        // The batch writes its protocol to the `out` folder under the game's name, here G.pkl.
        EXPECT_EQ(endingOf(readProtocol(testsupport::FileBytes(dir / "G.pkl")).years), c.ending)
            << c.planText;
    }
}

// Quotes are added only where the text holds the separator, a quote or a line break, and inner
// quotes are doubled. The apostrophe goes in before the quoting, so "=a,b" ends up with both, the
// apostrophe inside.
TEST(Spreadsheet, FieldsAndNames) {
    EXPECT_EQ(csvField("klasse7"), "klasse7");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csvField("two\nlines"), "\"two\nlines\"");
    // What a spreadsheet would run as a formula is led by an apostrophe;
    // a figure stays a figure.
    const std::pair<const char*, const char*> formulas[] = {
        {"=2+3", "'=2+3"},    {"+3", "'+3"},       {"-1+2", "'-1+2"},     {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},      {"\rx", "\"'\rx\""}, {"=a,b", "\"'=a,b\""}, {"-", "'-"},
        {"-12345", "-12345"}, {"12", "12"},        {"a=b", "a=b"},        {"", ""}};
    for (const auto& [text, field] : formulas)
        EXPECT_EQ(csvField(text), field) << text;
    // The same in the semicolon format, where a decimal comma makes a figure.
    EXPECT_EQ(csvField("-1,5", ';'), "-1,5");
    // A figure may carry a decimal point in the comma format, and the minus in front does not make
    // it a formula.
    EXPECT_EQ(csvField("-1.5"), "-1.5");
    EXPECT_EQ(csvField("=a;b", ';'), "\"'=a;b\"");
    // Two commas make this no figure, so the leading minus counts as the start of a formula. The
    // commas then call for quotes as well.
    EXPECT_EQ(csvField("-1,5,6"), "\"'-1,5,6\"");
    EXPECT_EQ(utf8Name("Jörg"), "Jörg");
    // Code page 437 bytes and control characters become their glyphs.
    EXPECT_EQ(utf8Name("J\x94rg"), "Jörg");
    // The escape byte turns into a visible arrow, so a name cannot send control sequences to a
    // terminal.
    EXPECT_EQ(utf8Name("a\x1b[2Jb"), "a←[2Jb");
    const ProtocolContents c = readProtocol(kHeader + protocolYearLine(1, 400, -12345678));
    EXPECT_EQ(classCsv({{"a,b", c.years}}),
              "Spiel,Jahr,Einwohner,Herde,Regen,Pflanzen,Äcker,Brunnen,Geld,Ernte\r\n"
              "\"a,b\",1,400,100,0,0,0,0,-12345678,0\r\n");
    // The heading line is 69 bytes long: 64 one-byte characters and the two bytes of "Ä" make 66
    // with 65 of them before the line end, so substr starts at the game's row.
    EXPECT_EQ(classCsv({{"=HYPERLINK(\"x\")", c.years}}).substr(69),
              "\"'=HYPERLINK(\"\"x\"\")\",1,400,100,0,0,0,0,-12345678,0\r\n");
}

// Ten lines like kHeader, so readProtocol takes year lines behind it in the same way.
const std::string kEnglishHeader = "KESU - record\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
                                   "    Year   People     Herd\r\n\r\n\r\n";

// The two names hold one separator each, so in either format exactly one of them needs quotes:
// "a,b" with commas, "x;y" with semicolons. The excel format also starts with the byte-order mark.
TEST(Spreadsheet, LanguagesAndExcelFormat) {
    const ProtocolContents c = readProtocol(kHeader + protocolYearLine(1, 400, -12345678));
    struct Case {
        ReportLanguage language;
        CsvFormat format;
        std::string csv;
    };
    const Case cases[] = {
        {ReportLanguage::english, CsvFormat::plain,
         "Game,Year,People,Herd,Rain,Plants,Fields,Wells,Money,Harvest\r\n"
         "\"a,b\",1,400,100,0,0,0,0,-12345678,0\r\nx;y,1,400,100,0,0,0,0,-12345678,0\r\n"},
        {ReportLanguage::german, CsvFormat::excel,
         "\xef\xbb\xbfSpiel;Jahr;Einwohner;Herde;Regen;Pflanzen;Äcker;Brunnen;Geld;Ernte\r\n"
         "a,b;1;400;100;0;0;0;0;-12345678;0\r\n\"x;y\";1;400;100;0;0;0;0;-12345678;0\r\n"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(classCsv({{"a,b", c.years}, {"x;y", c.years}}, k.language, k.format), k.csv)
            << (k.format == CsvFormat::excel ? "excel" : "plain");
    ProtocolContents decimals = c;
    // The helper leaves the rain at 0, so a text with a decimal point is put in by hand to see it
    // come out as "12,5".
    decimals.years[0].texts[index(ProtocolField::rain)] = "12.5";
    EXPECT_NE(
        classCsv({{"g", decimals.years}}, ReportLanguage::german, CsvFormat::excel).find(";12,5;"),
        std::string::npos);
}

// The second year has 12 people, which makes the ending "starved out" in English. The title holds
// angle brackets, so both the title element and the heading show whether it is escaped.
TEST(PageTest, LanguageTitleAndClassOnly) {
    const ProtocolContents a =
        readProtocol(kHeader + protocolYearLine(1, 400, 5) + protocolYearLine(2, 12, 9));
    ReportOptions english;
    english.language = ReportLanguage::english;
    english.title = "Class 7b <2 January>";
    english.classOnly = true;
    const std::string page = classPage({{"dorf", a.years}}, {}, english);
    for (const char* wanted : {"<html lang=\"en\">", "<title>Class 7b &lt;2 January&gt;</title>",
                               "<h1>Class 7b &lt;2 January&gt;</h1>", "<body class=\"class-only\">",
                               "<th>People</th>", "<td>starved out</td>", ">Year</text>",
                               "The whole class", "body.class-only section.game"})
        EXPECT_NE(page.find(wanted), std::string::npos) << wanted;
    // A German word left on the English page would mean a text that does not follow the language
    // option.
    for (const char* german : {"Einwohner", "Dorf verlassen", ">Jahr<", "Klassenübersicht"})
        EXPECT_EQ(page.find(german), std::string::npos) << german;
    // The closing quote in the search text picks out the body's attribute. The style rule also has
    // the words class-only, but without the quote.
    EXPECT_EQ(classPage({{"dorf", a.years}}, {}).find("class-only\">"), std::string::npos);
}

// Every game of a large class has a line of its own look, and its lines,
// row and legend entry are marked for the highlighting.
TEST(PageTest, TwoHundredGamesToldApart) {
    // A look is the colour together with the dashes. A set drops equal pairs, so its size of 200
    // proves that no two lines look alike.
    std::set<std::pair<std::string, std::string_view>> looks;
    for (std::size_t k = 0; k < 200; ++k)
        looks.insert({seriesColour(k), seriesDashes(k)});
    EXPECT_EQ(looks.size(), 200u);
    // The first 30 lines differ by colour alone, without help from the dashes.
    std::set<std::string> colours;
    for (std::size_t k = 0; k < 30; ++k)
        colours.insert(seriesColour(k));
    EXPECT_EQ(colours.size(), 30u);
    const ProtocolContents a = readProtocol(kHeader + protocolYearLine(1, 400, 5));
    const std::string page = classPage({{"a", a.years}, {"b", a.years}}, {});
    EXPECT_NE(page.find("<tr data-game=\"1\">"), std::string::npos);
    EXPECT_NE(page.find("<li data-game=\"1\">"), std::string::npos);
    EXPECT_NE(page.find("<polyline class=\"series\" data-game=\"1\""), std::string::npos);
}

// "Yearly" shows that a word which merely begins with "Year" does not make a header English. One
// German header among the protocols makes the whole report German, and so does having no protocol.
TEST(InputTest, LanguageFromTheHeaders) {
    EXPECT_TRUE(englishProtocolHeader(kEnglishHeader));
    EXPECT_FALSE(englishProtocolHeader(kHeader));
    EXPECT_FALSE(englishProtocolHeader("Yearly\r\n"));
    struct Case {
        std::vector<std::string> headers;
        ReportLanguage language;
    };
    const Case cases[] = {
        {{kEnglishHeader, kEnglishHeader}, ReportLanguage::english},
        {{kEnglishHeader, kHeader}, ReportLanguage::german},
        {{}, ReportLanguage::german},
    };
    for (const Case& c : cases) {
        // A fresh input for each case, since the language depends on all the headers read so far.
        ClassInput input;
        int k = 0;
        for (const std::string& h : c.headers)
            input.readBytes("g" + std::to_string(++k) + ".pkl", h + protocolYearLine(1, 400, 5));
        EXPECT_EQ(input.language(), c.language) << c.headers.size();
    }
}

// Games of one name stay apart, named by what their files say; the same game
// twice counts once, with one warning.
TEST(InputTest, GamesOfOneNameToldApartAndDuplicatesCountedOnce) {
    ClassInput input;
    const std::string one = kHeader + protocolYearLine(1, 400, 5),
                      two = kHeader + protocolYearLine(1, 300, 5);
    input.readBytes("a/max.pkl", one);
    input.readBytes("b/MAX.pkl", two);
    input.readBytes("a/max.pkl", one);
    input.readBytes("copy/max.pkl", one);
    input.readBytes("moritz.pkl", one);
    std::vector<std::string> names;
    for (const ProtocolGame& g : input.games())
        names.push_back(g.name);
    EXPECT_EQ(names, (std::vector<std::string>{"max (a/max.pkl)", "MAX (b/MAX.pkl)", "moritz"}));
    ASSERT_EQ(input.warnings().size(), 2u);
    EXPECT_EQ(input.warnings()[0].file, "a/max.pkl");
    EXPECT_EQ(input.warnings()[1].file, "copy/max.pkl");
    // The warning names the file that was kept, so the reader can find the pair.
    EXPECT_NE(input.warnings()[1].english.find("the same game as a/max.pkl"), std::string::npos);
    EXPECT_NE(input.warnings(ReportLanguage::german)[1].text.find("nur einmal gezählt"),
              std::string::npos);
}

// A file without a stem is a game all the same, named by its file.
TEST(InputTest, AProtocolWithoutANameIsNamedByItsFile) {
    ClassInput input;
    // The three files have different years, so none can be taken for a copy of another.
    const std::string bytes = kHeader + protocolYearLine(1, 400, 5);
    input.readBytes(".pkl", bytes);
    input.readBytes("class/.pkl", kHeader + protocolYearLine(2, 300, 5));
    input.readBytes("\x01.pkl", kHeader + protocolYearLine(3, 200, 5));
    std::vector<std::string> names;
    for (const ProtocolGame& g : input.games())
        names.push_back(g.name);
    // The name made from the control character is only checked for not being empty. The two files
    // without a stem must show their paths as given.
    ASSERT_EQ(names.size(), 3u);
    for (const std::string& n : names)
        EXPECT_FALSE(n.empty());
    EXPECT_EQ(names[0], ".pkl");
    EXPECT_EQ(names[1], "class/.pkl");
}

TEST(InputTest, BrokenAndForeignBytesGiveWarningsOnly) {
    // The second case gives its length of 22 to keep its null bytes. The last one is a single byte
    // over the size limit.
    const std::string cases[] = {
        "PK\x03\x04 cut short",
        std::string("PK\x05\x06\0\0\0\0\x01\0\x01\0\xff\xff\0\0\0\0\0\0\0\0", 22),
        "\x89PNG\r\n\x1a\n",
        std::string(kProtocolSizeLimit + 1, ' '),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 20)));
        ClassInput input;
        // The same bytes go in under both extensions, so the zip and the protocol way of reading
        // each meet them. Each must give exactly one warning and no game.
        input.readBytes("x.zip", bytes);
        input.readBytes("x.pkl", bytes);
        EXPECT_TRUE(input.games().empty());
        EXPECT_EQ(input.warnings().size(), 2u) << bytes.substr(0, 20);
    }
}

// The chart's numbers equal the C++ library's fixed format, also for ties,
// tiny and huge values.
TEST(ChartTest, FixedDecimalsAsTheLibraryWritesThem) {
    // 2.5 without decimals and 0.25 with one are exact ties and go to the even digit, 2 and 0.2.
    // The double nearest to 0.15 lies just below it, so one decimal gives 0.1. Zero and small
    // values with a minus sign are here too, as the sign has to match.
    std::vector<double> values = {0.0,   -0.0,  0.05,   0.15,   0.25, 0.45, 2.5,     3.5,
                                  -0.04, 99.95, 1e-300, 5e-324, 1e22, 6e37, 1.7e308, 123.456};
    // A fixed seed gives the same values in each run, so a failure can be repeated.
    std::mt19937_64 random(28);
    for (int k = 0; k < 2000; ++k) {
        // The factor runs from 2 to the power -40 up to 2 to the power 79. It is multiplied with a
        // number from -1 to 1 in steps of a millionth.
        const double magnitude = std::ldexp(1.0, static_cast<int>(random() % 120) - 40);
        values.push_back((static_cast<double>(random() % 2000001) / 1000000.0 - 1.0) * magnitude);
    }
    for (double v : values)
        for (int decimals : {0, 1, 2}) {
            // 1.7e308 takes 309 digits before the point, so with the point and two decimals 312
            // characters are needed.
            char buffer[400];
            // to_chars writes no closing null, so the text ends at r.ptr.
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v,
                                         std::chars_format::fixed, decimals);
            EXPECT_EQ(fixedDecimals(v, decimals), std::string(buffer, r.ptr))
                << v << " with " << decimals << " decimals";
        }
}

TEST(ChartTest, ScaleSteps) {
    struct Case {
        double span;
        int parts;
        double step;
    };
    // A span of 6 in at most 5 parts: step 1 would give 6 pieces, step 2 gives 3. For 2100000,
    // step 200000 gives 10.5 pieces and 500000 gives 4.2. A span of 0 still gets a step of 1, so a
    // flat line has a scale.
    const Case cases[] = {{0, 5, 1},      {5, 5, 1},   {6, 5, 2},
                          {11, 5, 5},     {30, 10, 5}, {2100000, 5, 500000},
                          {1e20, 5, 2e19}};
    for (const Case& c : cases)
        EXPECT_EQ(scaleStep(c.span, c.parts), c.step) << c.span;
    EXPECT_EQ(groupedNumber(0), "0");
    EXPECT_EQ(groupedNumber(999), "999");
    EXPECT_EQ(groupedNumber(1000), "1\u2009000");
    EXPECT_EQ(groupedNumber(-1234567), "\u22121\u2009234\u2009567");
    // Negative zero must not show a minus.
    EXPECT_EQ(groupedNumber(-0.0), "0");
    EXPECT_EQ(groupedDigits("-12345678"), "\u221212\u2009345\u2009678");
}

// Every point of every line lies inside the plot, and a scale runs from below
// the lowest to above the highest value.
TEST(ChartTest, LinesStayInsideTheirScale) {
    // The values run from -450000 to 1784782, a span of 2234782. Step 500000 cuts it into fewer
    // than 5 pieces, and rounding outwards puts the ends of the scale at -500000 and 2000000, the
    // two labels looked for below.
    const std::string svg = lineChart("Geld <Taler>", {{"a&b", 0, {{1, 300000}, {2, -450000}}},
                                                       {"c", 1, {{1, 0}, {31, 1784782}}}});
    EXPECT_NE(svg.find("Geld &lt;Taler&gt;"), std::string::npos);
    EXPECT_NE(svg.find("<title>a&amp;b</title>"), std::string::npos);
    EXPECT_NE(svg.find(">\u2212500\u2009000</text>"), std::string::npos);
    EXPECT_NE(svg.find(">2\u2009000\u2009000</text>"), std::string::npos);
    // The scale crosses zero here, and the chart marks that line.
    EXPECT_NE(svg.find("class=\"zero\""), std::string::npos);
    EXPECT_NE(svg.find(">Jahr</text>"), std::string::npos);
    std::size_t at = 0;
    int points = 0;
    while ((at = svg.find("points=\"", at)) != std::string::npos) {
        // Skips the 8 characters of `points="`, so that `at` stands on the first number.
        at += 8;
        std::istringstream list(svg.substr(at, svg.find('"', at) - at));
        for (std::string p; list >> p; ++points) {
            // stod stops at the comma, so the whole pair gives x. The part after the comma gives
            // y.
            const double x = std::stod(p), y = std::stod(p.substr(p.find(',') + 1));
            // The plot reaches from 84 to 624 across and from 34 to 200 down.
            EXPECT_TRUE(x >= 84 && x <= 624 && y >= 34 && y <= 200) << p;
        }
    }
    // Without this count the loop would also pass on a chart with no points at all.
    EXPECT_EQ(points, 4);
}

// A figure no game reaches leaves the scale to the others, is drawn on the
// chart's edge, and can never make the scale endless.
TEST(ChartTest, FiguresBeyondTheScaleAreDrawnOnItsEdge) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* edge; // the point's y, or nullptr for no point
    };
    // Height is counted downwards in SVG, so 34.0 is the upper edge and 200.0 the lower one. 1e16
    // is finite but lies beyond kChartValueLimit, so it is treated like infinity.
    const Case cases[] = {{1.7e308, "34.0"}, {inf, "34.0"},     {1e16, "34.0"},
                          {-inf, "200.0"},   {-1e300, "200.0"}, {nan, nullptr}};
    for (const Case& c : cases) {
        const std::string svg = lineChart("Geld", {{"a", 0, {{1, 0}, {2, 100}, {3, c.value}}}});
        // The label 100 shows that the scale still fits the two ordinary values.
        EXPECT_NE(svg.find(">100</text>"), std::string::npos) << c.value;
        EXPECT_EQ(svg.find("nan"), std::string::npos) << c.value;
        EXPECT_EQ(svg.find("inf"), std::string::npos) << c.value;
        // A scale stretched by the huge figure would fill the text with marks, which the size
        // would show.
        EXPECT_LT(svg.size(), 4000u) << c.value;
        const std::size_t at = svg.find("points=\"") + 8;
        const std::string points = svg.substr(at, svg.find('"', at) - at);
        // Years 1 to 3 fall on 84, 354 and 624. Without a third point the year axis ends at year
        // 2, which then moves to 624.
        EXPECT_EQ(points, c.edge ? "84.0,200.0 354.0,34.0 624.0," + std::string(c.edge)
                                 : "84.0,200.0 624.0,34.0")
            << c.value;
    }
    for (double span : {inf, nan, 1.7e308})
        EXPECT_TRUE(std::isfinite(scaleStep(span, 5))) << span;
}

TEST(PageTest, SelfContainedWithTableChartsAndWarnings) {
    const ProtocolContents a =
        readProtocol(kHeader + protocolYearLine(1, 400, 5) + protocolYearLine(2, 12, 9));
    // Money far beyond what a double holds exactly is shown as the protocol has it.
    const ProtocolContents b = readProtocol(kHeader + protocolYearLine(1, 380, 7).substr(0, 63) +
                                            "-60000000000000000000000000000000000017        0\r\n");
    // The first name is written like markup, so the page must show it escaped. The warning is
    // handed in ready made, as classPage only prints it.
    const std::string page = classPage({{"<b>dorf</b>", a.years}, {"zwei", b.years}},
                                       {{"kaputt.pkl", "Zeile 11 ist keine Jahreszeile"}});
    EXPECT_EQ(page.find("<b>dorf"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;dorf&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(page.find("<code>kaputt.pkl</code>: Zeile 11"), std::string::npos);
    EXPECT_NE(page.find("<td>Dorf verlassen</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>läuft noch</td>"), std::string::npos);
    // All the digits appear, down to the final 17, which a double would have lost. So the table
    // must be made from the protocol's text and not from its value.
    EXPECT_NE(page.find("\u221260\u2009000\u2009000\u2009000\u2009000\u2009000\u2009000\u2009000"
                        "\u2009000\u2009000\u2009000\u2009000\u2009017</td>"),
              std::string::npos);
    EXPECT_NE(page.find("@media print"), std::string::npos);
    // Five charts for the class and five for each game.
    std::size_t charts = 0;
    // Moving on by one is enough, as the next search cannot find the same place again.
    for (std::size_t at = 0; (at = page.find("<svg ", at)) != std::string::npos; ++at)
        ++charts;
    // Five for the class and two games with five each.
    EXPECT_EQ(charts, 15u);
    // Nothing is fetched: no sources, links or imports.
    for (const char* outside : {"src=", "href=", "@import", "url(", "<link"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

} // namespace
} // namespace kesu

namespace kesu {
namespace {

// The decisions files beside the protocols: a table of each game's decisions
// and the weather in the class table; a foreign file only costs the table.
TEST(DecisionsTest, TableByYearAndTheClassWeather) {
    const testsupport::ScratchFolder folder("kesu_overview_decisions");
    const std::string protocol = kHeader + protocolYearLine(1, 400, 5) +
                                 protocolYearLine(2, 410, 6) + protocolYearLine(3, 420, 7) +
                                 protocolYearLine(4, 430, 8);
    // The four protocols are alike, so the games differ only in their names and in the files
    // beside them.
    for (const char* name : {"anna", "ben", "cem", "dora"})
        ASSERT_TRUE(testsupport::WriteBytes(folder.path() / (std::string(name) + ".pkl"), protocol))
            << name;
    kesu::DecisionsFile anna;
    anna.clock = TimeOfDay{9, 30, 5, 12};
    // One list of changes for each year, counted from year 1. The empty second list is a year in
    // which nothing was changed.
    anna.plan = {{{Decision::SlaughterRate, parseDecimalReal("0.35").value},
                  {Decision::TractorOrder, Real(1)}},
                 {},
                 {{Decision::SlaughterRate, parseDecimalReal("0.2").value}}};
    kesu::DecisionsFile ben = anna;
    // Only the clock differs from anna's, which gives the class two kinds of weather.
    ben.clock = TimeOfDay{13, 45, 42, 77};
    ASSERT_TRUE(
        testsupport::WriteBytes(folder.path() / "anna.plan.json", kesu::decisionsFileText(anna)));
    // The name is in capitals while the protocol is ben.pkl, so the pair must be found without
    // regard to case.
    ASSERT_TRUE(
        testsupport::WriteBytes(folder.path() / "BEN.plan.json", kesu::decisionsFileText(ben)));
    // Valid JSON but no decisions file. It costs cem the table and the weather and gives the one
    // warning expected below, while the game itself still counts. For dora there is no such file
    // at all, which gives no warning.
    ASSERT_TRUE(testsupport::WriteBytes(folder.path() / "cem.plan.json", "[{}]"));
    ClassInput input;
    input.readPath(folder.path());
    const std::vector<ProtocolGame> games = input.games();
    ASSERT_EQ(games.size(), 4u);
    ASSERT_EQ(input.warnings().size(), 1u);
    EXPECT_NE(input.warnings()[0].file.find("cem.plan.json"), std::string::npos);
    // The games come in the order anna, ben, cem, dora, which the indexes below rely on.
    EXPECT_EQ(gameWeather(games[0]), "09:30:05.12");
    EXPECT_EQ(gameWeather(games[1]), "13:45:42.77");
    EXPECT_EQ(gameWeather(games[2]), "");

    // Year 1 changes both, year 2 carries the standing rate but not the order,
    // year 3 changes the rate again.
    const std::string table = decisionsTable(games[0], false);
    const std::string kChanged = "<td class=\"number changed\"><strong>";
    // A changed value is set in bold with a dot behind it, and a value carried over is plain. That
    // is how the row of year 2 can show 0.35 again without looking like a new decision.
    EXPECT_NE(table.find("<tr><td class=\"number\">1</td>" + kChanged +
                         "0.35</strong> \u25CF</td>" + kChanged + "1</strong> \u25CF</td></tr>"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("<tr><td class=\"number\">2</td><td class=\"number\">0.35</td>"
                         "<td class=\"number\"></td></tr>"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("<tr><td class=\"number\">3</td>" + kChanged + "0.2</strong>"),
              std::string::npos);
    EXPECT_EQ(table.find("Medizin"), std::string::npos); // never changed: no column
    // dora has no decisions file, so there is no table, not even an empty one.
    EXPECT_EQ(decisionsTable(games[3], false), "");

    const std::string page = classPage(games, input.warnings(ReportLanguage::german));
    EXPECT_NE(page.find("<th>Wetter</th>"), std::string::npos);
    // anna and ben have different clocks, which makes the two times. The two games without a known
    // clock are cem and dora.
    EXPECT_NE(page.find("Wetter: verschieden (2 Uhrzeiten)"), std::string::npos);
    EXPECT_NE(page.find("Unbekannt bei 2 ohne."), std::string::npos);
    // The same game twice gives equal clocks, so the page names the one time instead of counting
    // them.
    const std::vector<ProtocolGame> same = {games[0], games[0]};
    ReportOptions english;
    english.language = ReportLanguage::english;
    EXPECT_NE(classPage(same, {}, english)
                  .find("Weather: the same in every game with a decisions file (09:30:05.12)."),
              std::string::npos);
    // A class without any decisions file gets no column of empty weather cells.
    const std::string none = classPage({games[2], games[3]}, {});
    // Both the heading and the cells must be gone, or the columns of the table would no longer
    // match.
    EXPECT_EQ(none.find("<th>Wetter</th>"), std::string::npos);
    EXPECT_EQ(none.find("class=\"weather\""), std::string::npos);
}

} // namespace
} // namespace kesu
