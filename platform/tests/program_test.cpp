// The program entry: options, frontends and the ends of a program.
#include "platform/program.h"

#include "runtime/program_stop.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace platform {
namespace {

using test::TempDir;
using testsupport::FileBytes;
using testsupport::WriteBytes;

// What one whole run leaves behind: the status runProgram returned and the text it wrote to each
// stream.
struct Outcome {
    int status;
    std::string out, err;
};

// Runs the program entry inside the test process and hands back its status and output. The
// arguments leave out the program name, which comes from info.
Outcome run(std::vector<std::string> args, const std::function<int(Machine&)>& body,
            ProgramInfo info = ProgramInfo{
                "prog", "1.0", "A program.", PreferredFrontend::Window, {}, {}}) {
    // The name goes in before any pointer is taken, because inserting moves the strings. From here
    // until runProgram returns, args must stay as it is: argv points into it.
    args.insert(args.begin(), info.name);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    // Each capture must be ended by its GetCaptured call before the next one starts, so a body
    // must not call run itself.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = runProgram(static_cast<int>(argv.size()), argv.data(), info, body);
    std::string out = testing::internal::GetCapturedStdout();
    return {status, out, testing::internal::GetCapturedStderr()};
}

// The loop has no way out of its own. Control comes back to run only because readKey throws once
// there are no more keys, which is also why no return is needed.
int readAll(Machine& m) {
    for (;;)
        m.readKey();
}

// The script holds the keys a and b, so the third readKey ends the run. The message stands alone,
// without the "prog: " that precedes option faults.
TEST(Program, ExhaustedScriptEndsWithStatus97) {
    TempDir dir;
    WriteBytes("k", "ab");
    Outcome r = run({"--headless", "--keys", "k"}, readAll);
    EXPECT_EQ(r.status, 97);
    EXPECT_EQ(r.err, "key script exhausted\n");
}

TEST(Program, MalformedScriptEndsWithStatus2BeforeTheProgramRuns) {
    TempDir dir;
    WriteBytes("k", "ab\n<Ender>");
    bool ran = false;
    // The comma sets the flag and still returns the int 0 that the body's type asks for.
    Outcome r = run({"--headless", "--keys=k"}, [&](Machine&) { return ran = true, 0; });
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(r.err, "prog: malformed key script: k:2:1: unknown key name <Ender>\n");
}

// A body may also end by throwing: the first argument of ProgramStop becomes the status, and its
// text goes to stderr with a line end added. The folder "out" is made by the run, and it holds a
// dump even though the body neither draws nor reads a key.
TEST(Program, StopMessageAndStatusAfterTheLastDump) {
    TempDir dir;
    Outcome r =
        run({"--headless", "--screens", "out", "--clock", "08:30:00.00", "--free-space", "100"},
            [](Machine& m) -> int {
                // Equal to the hundredth, so no machine time may have passed before the body
                // starts.
                EXPECT_EQ(m.clockTime(), (TimeOfDay{8, 30, 0, 0}));
                EXPECT_EQ(m.freeSpace(), 100u);
                // Code that is handed no Machine reaches this same object through machine().
                EXPECT_EQ(&machine(), &m);
                throw runtime::ProgramStop(106, "Runtime error 106 at 0001:0002.");
            });
    EXPECT_EQ(r.status, 106);
    EXPECT_EQ(r.err, "Runtime error 106 at 0001:0002.\n");
    EXPECT_TRUE(std::filesystem::exists("out/00001.txt"));
}

// A program's own options share the command line with the frontend's and may stand before them.
// The body's 5 comes back unchanged, and --headless overrides the preferred terminal.
TEST(Program, BodyStatusAndOwnOptions) {
    std::string level;
    ProgramInfo info{"prog", "1.0", "", PreferredFrontend::TextTerminal, {}, {}};
    // The callback gets the value as text and writes to level by reference, so level must outlive
    // the run.
    info.options.push_back(
        {"--level", "N", "start level", [&](const std::string& v) { level = v; }});
    Outcome r = run(
        {"--level", "3", "--headless"}, [](Machine&) { return 5; }, info);
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(level, "3");
}

// Some faults lie in the text of an option, such as hour 25. Others show only when the option is
// used, such as a key script that cannot be opened. Both kinds must end with the same status and
// some message.
TEST(Program, BadOptionsEndWithStatus2) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--nonsense"},
                                          {"--keys"},
                                          {"--keys", "k"},
                                          {"--headless", "--clock", "25:00:00.00"},
                                          {"--headless", "--free-space", "-1"},
                                          {"--headless", "--keys", "/nonexistent/k"},
                                          {"--headless", "--keys", "."}, // a folder
                                          {"--\x1b[2Jx"},
                                          {"--window"},
                                          {"--headless=1"},
                                          {"--headless", "--sound-log", "/nonexistent/log"},
                                          {"--headless", "--screens", "/nonexistent/a/b"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        // The body would return 0, so a line that slipped through shows up as the wrong status.
        Outcome r = run(args, [](Machine&) { return 0; });
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_NE(r.err, "") << args[0];
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "the message drives the terminal";
    }
}

// The frontend options in every form, and each fault worded as the programs
// have always worded it (after "prog: ").
TEST(Program, ReadsTheFrontendOptions) {
    struct Case {
        std::vector<std::string> arguments;
        std::string read; // the options read, or the message
    };
    // A value follows "=" or is the next argument, whatever that looks like: "--keys --headless"
    // names a file called --headless. Of several frontends the last wins. Reading goes from left
    // to right and stops at the first fault or at --help, so swapping --nonsense and --clock 25
    // changes the message, and --nonsense after --help goes unnoticed.
    const std::vector<Case> cases = {
        {{"--headless", "--keys", "k", "--screens=s", "--clock", "08:30:00.00", "--free-space=7",
          "--sound-log", "log"},
         "headless keys=k screens=s clock=8:30 free=7 sound=log"},
        {{"--keys=", "--headless", "--keys", "--headless"}, "headless keys=--headless"},
        {{"--window", "--terminal", "--terminal-colours=16", "--terminal-colours", "truecolour"},
         "terminal terminal-colours=16 terminal-colours=truecolour"},
        {{"--nonsense"}, "unknown option '--nonsense'"},
        {{"GAME"}, "unknown option 'GAME'"},
        {{"--"}, "unknown option '--'"},
        {{"--\x1b[2Jx"}, "unknown option '--\\x1B[2Jx'"},
        {{"--keys"}, "option '--keys' needs FILE"},
        {{"--headless", "--clock"}, "option '--clock' needs HH:MM:SS.hh"},
        {{"--headless=1"}, "option '--headless' takes no value"},
        {{"--fullscreen="}, "option '--fullscreen' takes no value"},
        {{"--help=1"}, "unknown option '--help=1'"},
        {{"--clock", "25:00:00.00"}, "--clock wants HH:MM:SS.hh, not '25:00:00.00'"},
        {{"--free-space=-1"}, "--free-space wants a number of bytes, not '-1'"},
        {{"--free-space", ""}, "--free-space wants a number of bytes, not ''"},
        {{"--nonsense", "--clock", "25"}, "unknown option '--nonsense'"},
        {{"--clock", "25", "--nonsense"}, "--clock wants HH:MM:SS.hh, not '25'"},
        {{"--window-renderer=x"}, "--window-renderer wants 'software' or 'accelerated', not 'x'"},
        {{"--terminal-cells", "big"}, "--terminal-cells wants one of narrow, wide, not 'big'"},
        // A value quoted like any outside text, so that the message cannot drive the terminal.
        {{"--terminal-graphics=\x1b[2J"},
         "--terminal-graphics wants one of kitty, sixel, text, not '\\x1B[2J'"},
        {{"--window-renderer", "\x1b[2J"},
         "--window-renderer wants 'software' or 'accelerated', not '\\x1B[2J'"},
        {{"--help", "--nonsense"}, "shown"},
        {{"GAME", "--help"}, "unknown option 'GAME'"},
    };
    const ProgramInfo info{"prog", "1.0", "", PreferredFrontend::Window, {}, {}};
    for (const Case& c : cases) {
        FrontendOptions o;
        std::ostringstream out;
        std::string read;
        try {
            // False means that the request was answered already, as for --help; what was printed
            // goes to out and is not compared here.
            if (!readProgramOptions(c.arguments, info, o, out)) read = "shown";
        } catch (const CommandLineError& e) {
            read = e.what();
        }
        // Still empty means neither shown nor refused, so the options themselves are written out
        // for comparison.
        if (read.empty()) {
            // Indexed by the value of o.kind: the names must stay in the order of the enumerators,
            // and a new kind needs a name here.
            const char* kinds[] = {"default", "window", "terminal", "headless"};
            read = kinds[static_cast<int>(o.kind)];
            // The order here is fixed and does not follow the command line. An empty text counts
            // as not given, while a clock or free space of zero would still show.
            if (!o.keysFile.empty()) read += " keys=" + o.keysFile;
            if (!o.screensDir.empty()) read += " screens=" + o.screensDir;
            if (o.clock)
                read += " clock=" + std::to_string(o.clock->hours) + ":" +
                        std::to_string(o.clock->minutes);
            if (o.freeSpace) read += " free=" + std::to_string(*o.freeSpace);
            if (!o.soundLog.empty()) read += " sound=" + o.soundLog;
            // Settings keep their order and their repeats: the two --terminal-colours both appear,
            // 16 before truecolour.
            for (const auto& [name, value] : o.settings)
                read += " " + name + "=" + value;
        }
        // The brackets make an empty argument visible in a failure, as in "--free-space" followed
        // by "".
        std::string line;
        for (const std::string& a : c.arguments)
            line += " [" + a + "]";
        EXPECT_EQ(read, c.read) << "arguments:" << line;
    }
}

// The bodies return 9, so status 0 shows that neither was run. Both answers go to stdout, and the
// help joins the program's description with the frontend options.
TEST(Program, HelpAndVersion) {
    Outcome help = run({"--help"}, [](Machine&) { return 9; });
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("A program."), std::string::npos);
    Outcome version = run({"--version"}, [](Machine&) { return 9; });
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "prog 1.0\n");
}

} // namespace
} // namespace platform
