#include "runtime/dostext.h"
#include "runtime/runerror.h"
#include "runtime/tests/error_of.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <random>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kesu {

using namespace kesu::literals;
namespace {

struct ParseCase {
    const char* text;
    DecimalStatus lenient;
    DecimalStatus strict;
    Extended value; // when ok
};

constexpr auto kOk = DecimalStatus::ok;
constexpr auto kBad = DecimalStatus::invalid;
constexpr auto kBig = DecimalStatus::tooLarge;

TEST(DecimalReal, GrammarAndValues) {
    const ParseCase cases[] = {
        {"1", kOk, kOk, 1},
        {"-2.5", kOk, kOk, -2.5_x},
        {"+7", kOk, kOk, 7},
        {"0.75", kOk, kOk, 0.75_x},
        {".5", kOk, kBad, 0.5_x},
        {"-.5", kOk, kBad, -0.5_x},
        {"5.", kOk, kBad, 5},
        {"1e3", kOk, kOk, 1000},
        {"1E+03", kOk, kOk, 1000},
        {"25e-1", kOk, kOk, 2.5_x},
        {"2.5E1", kOk, kOk, 25},
        {"000123.2500", kOk, kOk, 123.25_x},
        {"-0", kOk, kOk, 0},
        {"0e999999999", kOk, kOk, 0},
        {"1e-999999999", kOk, kOk, 0},
        {"1e-39", kOk, kOk, 0}, // below 2^-128
        {".", kBad, kBad, 0},
        {"", kBad, kBad, 0},
        {"-", kBad, kBad, 0},
        {"e5", kBad, kBad, 0},
        {"1e", kBad, kBad, 0},
        {"1e+", kBad, kBad, 0},
        {"1.2.3", kBad, kBad, 0},
        {"--1", kBad, kBad, 0},
        {"1,5", kBad, kBad, 0},
        {"0x10", kBad, kBad, 0},
        {"1 ", kBad, kBad, 0},
        {"1d3", kBad, kBad, 0},
        {"1e39", kBig, kBig, 0},
        {"1.8e38", kBig, kBig, 0},
        {"-1e999999999", kBig, kBig, 0},
    };
    for (const auto& c : cases) {
        const DecimalReal lenient = parseDecimalReal(c.text, RealGrammar::lenient);
        const DecimalReal strict = parseDecimalReal(c.text, RealGrammar::strict);
        EXPECT_EQ(lenient.status, c.lenient) << c.text;
        EXPECT_EQ(strict.status, c.strict) << c.text;
        if (c.lenient == kOk) {
            EXPECT_EQ(lenient.value.ext(), c.value) << c.text;
            if (c.value == 0) {
                EXPECT_FALSE(lenient.value.ext().negative()) << c.text;
            }
        }
    }
    EXPECT_FALSE(parseDecimalReal("-0.0").value.ext().negative());
    EXPECT_EQ(parseDecimalReal("-2.5").value.ext(), -2.5_x);
}

struct NearestCase {
    const char* text;
    Extended value;
};

TEST(DecimalReal, OneRoundingToTheNearest) {
    const NearestCase cases[] = {
        {"0.1", 879609302221.0_x * 0x1p-43_x},
        // 1 + 2^-40 exactly: a tie, 1 is even.
        {"1.0000000000009094947017729282379150390625", 1},
        // A hair above and below the tie; a double in between would hold the tie.
        {"1.00000000000090949470177292823791503906250001", 1.0_x + 0x1p-39_x},
        {"1.00000000000090949470177292823791503906249999", 1},
        {"10000000000009094947017729282379150390625e-40", 1},
        // The largest magnitude, and half a unit above it minus one: still it.
        {"170141183460314489226776631181521715200", 0x1.fffffffffep126_x},
        {"170141183460391860479231967448702910463", 0x1.fffffffffep126_x},
        {"1.7014118346031448922677663118152171520e38", 0x1.fffffffffep126_x},
        // The smallest; the tie below it, 2^-128 (1 - 2^-41), goes to it (even);
        // a hair below that tie, the nearest lies outside the range: 0.
        {"2."
         "93873587705571876992184134305561419454666389193021880377187926569604314863681793212890625"
         "E-39",
         0x1p-128_x},
        {"2."
         "93873587705438238756679524523254392631308815099081120533182674134706217989073773280841268"
         "48"
         "206647508732203277759253978729248046875E-39",
         0x1p-128_x},
        {"2.938735877054382387566795245232543926313e-39", 0},
        {"1."
         "46936793852785938496092067152780709727333194596510940188593963284802157431840896606445312"
         "5e-39",
         0},
        {"123456789012.345", 987654312099.0_x / 8},
    };
    for (const auto& c : cases) {
        const DecimalReal r = parseDecimalReal(c.text);
        EXPECT_EQ(r.status, DecimalStatus::ok) << c.text;
        EXPECT_EQ(r.value.ext(), c.value) << c.text;
    }
    // Half a unit above the largest: the tie rounds to an odd neighbour, up, out.
    EXPECT_EQ(parseDecimalReal("170141183460391860479231967448702910464").status,
              DecimalStatus::tooLarge);
}

std::string exactText(Extended x) {
    // Every value here is a double with at most 170 significant decimal digits.
    char buf[256];
    std::snprintf(buf, sizeof buf, "%.180e", x.toDouble());
    return buf;
}

// The exact decimal text of a real reads back as that real; the exact text of
// the midpoint of two neighbours reads as the even one, and a 1 appended far
// behind it tips it to the upper one.
TEST(DecimalReal, ExactTextsAndMidpointsOfRandomReals) {
    std::mt19937_64 random(1222);
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t m = (random() & ((1ULL << 39) - 1)) | (1ULL << 39);
        const int e = static_cast<int>(random() % 250) - 166; // 2^-127 .. 2^123
        const Extended v = ldexp(Extended(m), e);
        EXPECT_EQ(parseDecimalReal(exactText(v)).value.ext(), v) << exactText(v);
        EXPECT_EQ(parseDecimalReal("-" + exactText(v)).value.ext(), -v) << exactText(v);

        const Extended mid = ldexp(Extended(2 * m + 1), e - 1);
        const Extended even = (m % 2 == 0) ? v : ldexp(Extended(m + 1), e);
        const Extended upper = ldexp(Extended(m + 1), e);
        std::string text = exactText(mid);
        EXPECT_EQ(parseDecimalReal(text).value.ext(), even) << text;
        const std::size_t ePos = text.find('e');
        text.insert(ePos, "0000001");
        EXPECT_EQ(parseDecimalReal(text).value.ext(), upper) << text;
    }
}

TEST(Int16Text, Table) {
    const std::pair<const char*, std::optional<std::int16_t>> cases[] = {
        {"32767", 32767},
        {"-32768", -32768},
        {"+5", 5},
        {"00012", 12},
        {"32768", {}},
        {"-32769", {}},
        {"5.0", {}},
        {"", {}},
        {"-", {}},
        {"1e2", {}},
        {"99999999999999999999", {}},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(parseInt16(text), want) << text;
}

TEST(DosTextReader, LineEndsAndEndOfFile) {
    DosTextReader r(std::string("a\r\nb\nc\rd\r\n\r\n\x84x\x1a"
                                "after",
                                19));
    EXPECT_EQ(r.readLine(), "a");
    EXPECT_EQ(r.readLine(), "b");
    EXPECT_EQ(r.readLine(), "c");
    EXPECT_FALSE(r.eoln());
    EXPECT_EQ(r.readChar(), 'd');
    EXPECT_TRUE(r.eoln());
    EXPECT_EQ(r.readChar(), '\r'); // raw reading keeps the line end
    EXPECT_EQ(r.readChar(), '\n');
    EXPECT_EQ(r.readLine(), "");
    EXPECT_EQ(r.readLine(), "\x84x"); // code page 437 bytes as they are
    EXPECT_TRUE(r.eof());             // Ctrl-Z ends the file
    EXPECT_TRUE(r.eoln());
    EXPECT_EQ(r.readChar(), DosTextReader::kCtrlZ);
    EXPECT_EQ(r.readChar(), DosTextReader::kCtrlZ);
    EXPECT_EQ(r.readLine(), "");
}

TEST(DosTextReader, BlocksSeparatedByBlankLines) {
    DosTextReader r("1.5\r\n-2\r\n3e2\r\n\r\n4\r\n5\r\n\r\n6\r\n");
    EXPECT_EQ(r.readReal().ext(), 1.5_x);
    EXPECT_EQ(r.readReal().ext(), -2.0_x);
    EXPECT_EQ(r.readReal().ext(), 300.0_x);
    r.skipLine(); // the blank line after the block
    EXPECT_EQ(r.readInteger(), 4);
    EXPECT_EQ(r.readInteger(), 5);
    r.skipLine();
    EXPECT_EQ(r.readInteger(), 6);
    EXPECT_TRUE(r.eof());
}

TEST(DosTextReader, CommentAfterTheLastNumberOfABlock) {
    // After "5" a blank follows, so only the rest of that line is skipped.
    DosTextReader r("4\r\n5 last of block two\r\n7\r\nseparator\r\n8\r\n");
    EXPECT_EQ(r.readInteger(), 4);
    EXPECT_EQ(r.readInteger(), 5);
    r.skipLine();
    EXPECT_EQ(r.readInteger(), 7); // its line end is passed over
    r.skipLine();                  // so this skips the whole separator line
    EXPECT_EQ(r.readInteger(), 8);
}

TEST(DosTextReader, CommentAfterAnyOtherNumberIs106) {
    DosTextReader r("1 price of grain\r\n2\r\n");
    EXPECT_EQ(r.readReal().ext(), 1.0_x);
    EXPECT_EQ(errorOf([&] { r.readReal(); }), 106);
    DosTextReader i("1 children\r\n2\r\n");
    EXPECT_EQ(i.readInteger(), 1);
    EXPECT_EQ(errorOf([&] { i.readInteger(); }), 106);
}

TEST(DosTextReader, FileEndingEarlyReadsZeros) {
    DosTextReader r("1.5\r\n7");
    EXPECT_EQ(r.readReal().ext(), 1.5_x);
    EXPECT_EQ(r.readInteger(), 7);
    EXPECT_EQ(r.readReal().ext(), 0.0_x);
    EXPECT_EQ(r.readInteger(), 0);
    r.skipLine();
    EXPECT_EQ(r.readChar(), DosTextReader::kCtrlZ);
    DosTextReader z("2\r\n   \x1a"
                    "5\r\n");
    EXPECT_EQ(z.readInteger(), 2);
    EXPECT_EQ(z.readInteger(), 0); // nothing is read past the Ctrl-Z
}

TEST(DosTextReader, BadNumbers) {
    const std::pair<const char*, int> reals[] = {
        {"abc", 106}, {"5\x84", 106}, {"1e39", 205}, {"-1.8e38", 205}, {"1.2.3", 106}};
    for (const auto& [text, code] : reals) {
        DosTextReader r(text);
        EXPECT_EQ(errorOf([&] { r.readReal(); }), code) << text;
    }
    const char* integers[] = {"40000", "-32769", "5.0", "x", "1e2"};
    for (const char* text : integers) {
        DosTextReader r(text);
        EXPECT_EQ(errorOf([&] { r.readInteger(); }), 106) << text;
    }
    DosTextReader tiny("1e-50");
    EXPECT_EQ(tiny.readReal().ext(), 0.0_x);
}

// Texts of a million digits and more read as exactly as short ones, and the
// exponent saturates whatever the count of digits beside it.
TEST(DecimalReal, LongTextsReadExactly) {
    const std::string tie = "1.0000000000009094947017729282379150390625"; // 1 + 2^-40
    const std::string million0(1000000, '0'), million9(1000000, '9');
    const std::string twelveMillion0(12000000, '0');
    struct Long {
        const char* what;
        std::string text;
        DecimalStatus status;
        Extended value;
    };
    const Long cases[] = {
        {"the tie and zeros", tie + million0, DecimalStatus::ok, 1},
        {"a 1 a million digits above the tie", tie + million0 + "1", DecimalStatus::ok,
         1.0_x + 0x1p-39_x},
        {"nines a million digits below the tie", tie.substr(0, tie.size() - 1) + "4" + million9,
         DecimalStatus::ok, 1},
        {"a million digits and their exponent", "1" + million0 + "e-1000000", DecimalStatus::ok, 1},
        {"about 10^-88000000", "1" + twelveMillion0 + "e-99999999", DecimalStatus::ok, 0},
        {"twelve million zeros after the point", "0." + twelveMillion0 + "1", DecimalStatus::ok, 0},
        {"twelve million digits", "1" + twelveMillion0, DecimalStatus::tooLarge, 0},
        {"a huge negative exponent", "1e-99999999999999999999999", DecimalStatus::ok, 0},
        {"a huge exponent", "1e99999999999999999999999", DecimalStatus::tooLarge, 0},
        {"zero with a huge exponent", "0.000e99999999999999999999999", DecimalStatus::ok, 0},
    };
    for (const Long& c : cases) {
        SCOPED_TRACE(c.what);
        const DecimalReal r = parseDecimalReal(c.text);
        EXPECT_EQ(r.status, c.status);
        if (c.status == DecimalStatus::ok) {
            EXPECT_EQ(r.value.ext(), c.value);
        }
    }
    // Midpoints of random neighbours, tipped up by a 1 far beyond the digits kept.
    std::mt19937_64 random(1225);
    for (int i = 0; i < 300; ++i) {
        const std::uint64_t m = (random() & ((1ULL << 39) - 1)) | (1ULL << 39);
        const int e = static_cast<int>(random() % 250) - 166;
        const Extended mid = ldexp(Extended(2 * m + 1), e - 1);
        std::string text = exactText(mid);
        text.insert(text.find('e'), std::string(1000, '0') + "1");
        EXPECT_EQ(parseDecimalReal(text).value.ext(), ldexp(Extended(m + 1), e))
            << text.substr(0, 60);
    }
}

TEST(DosTextReader, OnlyTheFirstCharactersOfATokenCount) {
    // 64 characters of a real count, the rest of the token is passed over.
    const std::string real64 = "1." + std::string(62, '0');
    DosTextReader r(real64 + "xyz\r\n2.5\r\n");
    EXPECT_EQ(r.readReal().ext(), 1.0_x);
    EXPECT_EQ(r.readReal().ext(), 2.5_x); // the line end after the token was passed over
    DosTextReader r65(real64 + "5\r\n");
    EXPECT_EQ(r65.readReal().ext(), 1.0_x);
    // 32 for an integer.
    DosTextReader i(std::string(31, '0') + "5junk 6");
    EXPECT_EQ(i.readInteger(), 5);
    EXPECT_EQ(i.readInteger(), 6);
    DosTextReader i33(std::string(32, '0') + "5");
    EXPECT_EQ(i33.readInteger(), 0);
}

TEST(DosTextReader, ControlCodesBeforeANumberArePassedOver) {
    DosTextReader r(std::string("\t\x01\x1f \n\r\n 42\n", 11));
    EXPECT_EQ(r.readInteger(), 42);
    EXPECT_TRUE(r.eof());
}

TEST(DosTextReader, LoneLineEndsFollowTheSameRules) {
    DosTextReader lf("1\nskip\n2\n");
    EXPECT_EQ(lf.readInteger(), 1);
    lf.skipLine();
    EXPECT_EQ(lf.readInteger(), 2);
    DosTextReader cr("1\rskip\r2\r");
    EXPECT_EQ(cr.readInteger(), 1);
    cr.skipLine();
    EXPECT_EQ(cr.readInteger(), 2);
}

TEST(DosTextReader, NameLinesAreRawCharacters) {
    // A six-character name line takes the line end and the next line's start.
    DosTextReader r("Wasser\r\nFeldflaeche  \r\nHerde     \r\n");
    std::string first;
    for (int k = 0; k < 10; ++k)
        first += r.readChar();
    r.skipLine();
    EXPECT_EQ(first, "Wasser\r\nFe");
    std::string second;
    for (int k = 0; k < 10; ++k)
        second += r.readChar();
    r.skipLine();
    EXPECT_EQ(second, "Herde     ");
    std::string third;
    for (int k = 0; k < 3; ++k)
        third += r.readChar();
    EXPECT_EQ(third, std::string(3, DosTextReader::kCtrlZ));
}

// Any bytes at all: every read ends, the reader always moves on or reaches
// the end, and the only stops are the invalid number and the overflow.
TEST(DosTextReader, ArbitraryBytesEndInNumbersOrTheTwoErrors) {
    const char alphabet[] = "0123456789+-.eE \t\r\n\x1a\x84\xff\x00x";
    std::mt19937 random(437);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const int size = static_cast<int>(random() % 80);
        for (int k = 0; k < size; ++k)
            bytes += alphabet[random() % (sizeof alphabet - 1)];
        DosTextReader r(bytes);
        for (int step = 0; step <= size && !r.eof(); ++step) {
            const int code = errorOf([&] {
                switch (step % 4) {
                case 0:
                    r.readReal();
                    break;
                case 1:
                    r.readInteger();
                    break;
                case 2:
                    r.readChar();
                    break;
                default:
                    r.skipLine();
                    break;
                }
            });
            ASSERT_TRUE(code == 0 || code == 106 || code == 205) << code;
        }
        EXPECT_TRUE(r.eof()) << bytes; // every read took at least one byte
    }
}

TEST(DosTextReader, Files) {
    const testsupport::ScratchFolder scratch("dostext_test");
    const auto& dir = scratch.path();
    const auto path = dir / "KESU.DAT";
    testsupport::WriteBytes(path, "12\r\n");
    DosTextReader r = DosTextReader::openFile(path);
    EXPECT_EQ(r.readInteger(), 12);
    EXPECT_EQ(r.name(), "KESU.DAT");
    try {
        DosTextReader::openFile(dir / "MISSING.DAT");
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.code(), 2);
        EXPECT_EQ(std::string(e.what()), "Runtime error 2 at kesu::DosTextReader::openFile (" +
                                             (dir / "MISSING.DAT").string() + ").");
    }
    EXPECT_EQ(errorOf([&] { DosTextReader::openFile(dir); }), 5); // a directory
}

// What is no data file is refused at once: a FIFO (which would wait for a
// writer for ever), a device, and a file beyond any real size (a sparse
// file of gigabytes would fill the memory), which reads as damaged.
TEST(DosTextReader, OnlyRegularFilesOfARealSizeAreRead) {
    const testsupport::ScratchFolder scratch("dostext_bounds");
    ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), 0644), 0);
    for (const auto& [name, size] :
         {std::pair{"huge", kDataFileLimit + 1}, {"limit", kDataFileLimit}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(testsupport::WriteBytes(scratch / name, ""));
        ASSERT_EQ(::truncate((scratch / name).c_str(), static_cast<off_t>(size)), 0);
    }
    std::vector<std::pair<std::string, int>> cases = {
        {"fifo", kErrorAccessDenied}, {"huge", kErrorInvalidNumber}, {"limit", 0}};
    // A device of our own (as root), never the system's.
    if (::mknod((scratch / "zero").c_str(), S_IFCHR | 0444, makedev(1, 5)) == 0)
        cases.push_back({"zero", kErrorAccessDenied});
    else
        std::cout << "no device node made (needs root): the device case is skipped\n";
    for (const auto& [name, code] : cases)
        EXPECT_EQ(errorOf([&] { DosTextReader::openFile(scratch / name); }), code) << name;
}

} // namespace
} // namespace kesu
