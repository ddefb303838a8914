/*
 * Carries a program from its command line to its exit status. The platform's, the frontends' and
 * the program's own options go into one table whose handlers write into a shared FrontendOptions,
 * so that object must outlive the table. Its values then choose the frontend, which in turn is
 * handed to the machine the body runs on. A std::runtime_error during this setup gives status 2
 * and the body is not run. Once the body has started, the handlers restore the frontend before
 * they print to standard error.
 */
#include "platform/program.h"

#include "platform/ending_signals.h"
#include "platform/files.h"
#include "platform/frontends.h"
#include "platform/headless.h"
#include "platform/keyscript.h"
#include "platform/named_output.h"
#include "platform/quote.h"
#include "platform/safe_file.h"
#include "runtime/program_stop.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace platform {

namespace {

constexpr int kUsageStatus = 2;

// Being a std::runtime_error, it reaches the general setup handler in runProgram, which puts the
// program's name in front and returns kUsageStatus.
struct Usage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<ProgramOption> platformOptions(FrontendOptions& o) {
    // `k` is captured by value because the parameter is gone by the time the handler runs; `o` is
    // captured by reference because the handler must change the caller's object.
    auto kind = [&o](FrontendKind k) { return [&o, k](const std::string&) { o.kind = k; }; };
    return {
        {"--window", "", "show the program in a window", kind(FrontendKind::Window)},
        {"--terminal", "", "show the program in this terminal", kind(FrontendKind::TextTerminal)},
        {"--headless", "", "no screen: keys from --keys, virtual time, dumps with --screens",
         kind(FrontendKind::Headless)},
        {"--keys", "FILE",
         "headless: the key script (UTF-8, <Enter>, <F1>, <lt>, ...; a file or a pipe, at most 16 "
         "MB)",
         [&o](const std::string& v) { o.keysFile = v; }},
        {"--screens", "DIR",
         "headless: write every screen waited on as DIR/NNNNN.txt (and .png, .chart)",
         [&o](const std::string& v) { o.screensDir = v; }},
        {"--clock", "HH:MM:SS.hh", "headless: the time of day at the start (default 12:00:00.00)",
         [&o](const std::string& v) {
             // Stored before it is tested: a time that does not parse leaves the optional empty
             // and throws.
             o.clock = parseTimeOfDay(v);
             if (!o.clock)
                 throw std::invalid_argument("--clock wants HH:MM:SS.hh, not '" +
                                             quoteForMessage(v) + "'");
         }},
        {"--free-space", "BYTES", "the free disk space the program sees",
         [&o](const std::string& v) {
             std::uint64_t n = 0;
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
             // from_chars stops at the first character that is no digit, so "12k" fails the end
             // check; a sign or a leading blank fails at once, and a number past 64 bits sets ec.
             if (v.empty() || ec != std::errc() || end != v.data() + v.size())
                 throw std::invalid_argument("--free-space wants a number of bytes, not '" +
                                             quoteForMessage(v) + "'");
             o.freeSpace = n;
         }},
        {"--sound-log", "FILE",
         "write one line per bell ('bell') or note ('FREQUENCY TICKS'); a device or FIFO as it is",
         [&o](const std::string& v) { o.soundLog = v; }},
    };
}

void printHelp(const ProgramInfo& info, const std::vector<ProgramOption>& options,
               std::ostream& out) {
    out << "Usage: " << info.name << " [OPTION]...\n";
    // The summary may or may not bring its own line end; just one is written either way.
    if (!info.summary.empty()) out << info.summary << (info.summary.back() == '\n' ? "" : "\n");
    out << "\nOptions:\n";
    for (const ProgramOption& o : options) {
        // The help texts start in column 26: "  --keys FILE" has 13 characters and gets 13 blanks.
        // A left part of 26 or more is not cut but followed by two blanks.
        std::string left = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        if (left.size() < 26)
            left.resize(26, ' ');
        else
            left += "  ";
        out << left << o.help << '\n';
    }
}

// The argument is outside text, so it is quoted: at most 40 characters, with control codes as
// \xNN.
const CommandLineRules kProgramRules{
    .valueAfterEquals = true,
    .unknownOption =
        [](const std::string& argument) {
            return "unknown option '" + quoteForMessage(argument) + "'";
        },
    .missingValue =
        [](const ProgramOption& o) { return "option '" + o.name + "' needs " + o.valueName; },
    .flagWithValue =
        [](const ProgramOption& o) {
            return "option '" + quoteForMessage(o.name) + "' takes no value";
        },
};

} // namespace

bool readProgramOptions(const std::vector<std::string>& arguments, const ProgramInfo& info,
                        FrontendOptions& frontend, std::ostream& out) {
    // The order of these additions is the order of the lines in --help.
    std::vector<ProgramOption> options = platformOptions(frontend);
    for (auto& o : windowOptions(frontend))
        options.push_back(std::move(o));
    for (auto& o : terminalOptions(frontend))
        options.push_back(std::move(o));
    // Copied, not moved: `info` is const and still belongs to the caller.
    for (const auto& o : info.options)
        options.push_back(o);
    // Nothing to store for these two: which one ended the reading is looked up in line.ended
    // below.
    const auto ends = [](const std::string&) {};
    options.push_back({"--help", "", "show this help and exit", ends, {}, true});
    options.push_back({"--version", "", "show the version and exit", ends, {}, true});

    const CommandLine line = readCommandLine(arguments, options, kProgramRules);
    if (!line.ended) return true;
    if (line.ended->name == "--help")
        printHelp(info, options, out);
    else
        out << info.name << " " << info.version << '\n';
    // Tells runProgram to return 0 without making a frontend.
    return false;
}

namespace {

// A slip in the log's name must not cost a data file, a game or the script.
void checkSoundLog(const ProgramInfo& info, const FrontendOptions& o) {
    if (o.soundLog.empty()) return;
    const std::string named = "--sound-log " + quoteForMessage(o.soundLog, 200);
    // Tested before the kind of output, so a key script that is no regular file, such as a pipe,
    // is refused too.
    if (!o.keysFile.empty() && sameFile(o.soundLog, o.keysFile))
        throw Usage(named + " is the key script: refused");
    if (outputKind(o.soundLog) != OutputKind::file) return;
    // Only the last part of the path is compared, so "out/printer.txt" is refused just as
    // "printer.txt" is.
    const std::string base = std::filesystem::path(o.soundLog).filename().string();
    for (const std::string& pattern : info.ownFiles)
        if (matchesPattern(base, pattern))
            throw Usage(named + " is named like one of " + info.name + "'s files: refused");
}

std::unique_ptr<Frontend> makeFrontend(const ProgramInfo& info, FrontendOptions& o) {
    bool headlessOnly = !o.keysFile.empty() || !o.screensDir.empty() || o.clock;
    // Default counts as not headless here: --keys alone is refused instead of being silently
    // ignored.
    if (o.kind != FrontendKind::Headless && headlessOnly)
        throw Usage("--keys, --screens and --clock need --headless");
    std::string whyNot;
    // Reads whyNot when called, after the failed attempt has had its chance to fill it in.
    auto unavailable = [&](const std::string& what) {
        return Usage(what + (whyNot.empty() ? "" : ": " + whyNot));
    };
    switch (o.kind) {
    case FrontendKind::Headless: {
        std::vector<ScriptStep> script;
        if (!o.keysFile.empty()) {
            try {
                script = loadKeyScript(o.keysFile);
            } catch (const KeyScriptError&) {
                // Passed on unchanged, ahead of the broader handler, so that runProgram can report
                // it as a malformed script.
                throw;
            } catch (const std::runtime_error& e) {
                throw Usage(e.what());
            }
        }
        // Without --keys the script is empty, and without --clock the day starts at noon.
        return std::make_unique<HeadlessFrontend>(std::move(script), o.screensDir,
                                                  o.clock.value_or(kNoon));
    }
    case FrontendKind::Window:
        if (auto f = makeWindowFrontend(o, whyNot)) return f;
        throw unavailable("cannot open a window");
    case FrontendKind::TextTerminal:
        if (auto f = makeTerminalFrontend(o, whyNot)) return f;
        throw unavailable("cannot use the terminal");
    case FrontendKind::Default:
        // Only Default gets past the switch; the other kinds return a frontend or throw, with no
        // fallback to another kind.
        break;
    }
    // Without options: the frontend that suits the program, then the other.
    bool window = windowAvailable(), terminal = terminalAvailable();
    // A null result means "try the other one", whether the window was unavailable or could not be
    // made.
    auto tryWindow = [&]() -> std::unique_ptr<Frontend> {
        return window ? makeWindowFrontend(o, whyNot) : nullptr;
    };
    auto tryTerminal = [&]() -> std::unique_ptr<Frontend> {
        return terminal ? makeTerminalFrontend(o, whyNot) : nullptr;
    };
    std::unique_ptr<Frontend> f =
        info.preferred == PreferredFrontend::Window ? tryWindow() : tryTerminal();
    // With Window preferred and no display, tryWindow gives null and the terminal is tried; a
    // first success leaves the second untried.
    if (!f) f = info.preferred == PreferredFrontend::Window ? tryTerminal() : tryWindow();
    if (f) return f;
    throw Usage("no display for a window and no terminal" +
                (whyNot.empty() ? "" : " (" + whyNot + ")") +
                "; to run without a screen use --headless --keys FILE (see --help)");
}

} // namespace

int runProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<int(Machine&)>& body) {
    // Has to come before anything is opened, or a file could be given a closed standard
    // descriptor's number.
    prepareProcessFiles();
    FrontendOptions frontendOptions;
    frontendOptions.programName = info.name;

    // Both are declared outside the try so that the handlers and the run below can reach them. The
    // machine comes second and is therefore destroyed first, while the frontend it was given still
    // exists.
    std::unique_ptr<Frontend> frontend;
    std::optional<Machine> machineHolder;
    try {
        // std::min covers an argc of 0, where argv + 1 would lie past the end of the range; with
        // argc 3 the list is argv[1] and argv[2].
        if (!readProgramOptions(std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                                info, frontendOptions, std::cout))
            return 0;
        // Done before the machine is given the log's name.
        checkSoundLog(info, frontendOptions);
        frontend = makeFrontend(info, frontendOptions);
        MachineOptions machineOptions;
        machineOptions.freeSpace = frontendOptions.freeSpace;
        machineOptions.soundLog = frontendOptions.soundLog;
        machineOptions.printNotice = info.printNotice;
        machineOptions.printFailedNotice = info.printFailedNotice;
        machineHolder.emplace(*frontend, machineOptions);
    } catch (const KeyScriptError& e) {
        // No restore is needed: makeFrontend reads the script before it constructs the headless
        // frontend.
        std::cerr << info.name << ": malformed key script: " << e.what() << '\n';
        return kUsageStatus;
    } catch (const std::runtime_error& e) {
        // Bad options, and files the options name that cannot be made.
        if (frontend) frontend->restore();
        std::cerr << info.name << ": " << e.what() << '\n';
        return kUsageStatus;
    }

    int status = 0;
    try {
        Machine& machine = *machineHolder;
        if (info.graphicsLayout) machine.setGraphicsTextLayout(*info.graphicsLayout);
        // Lives only in this block, so it is gone by the time the outer handlers run.
        CurrentMachine current(machine);
        try {
            status = body(machine);
            // A ProgramStop thrown here replaces the body's status with its own.
            frontend->finish(machine);
        } catch (const runtime::ProgramStop&) {
            // A stopped program still gets its finish. A second stop raised by it is swallowed, so
            // the rethrow below passes on the first one with its status and message.
            try {
                frontend->finish(machine);
            } catch (const runtime::ProgramStop&) {
            }
            throw;
        }
    } catch (const runtime::ProgramStop& stop) {
        // First of all, so that the message appears on the restored screen.
        frontend->restore();
        std::cout.flush();
        // Its place may name a file as given: quoted like any outside text.
        if (*stop.what() != '\0') std::cerr << quoteLinesForMessage(stop.what(), 400) << '\n';
        // Null for a stop that is no CloseRequest; such a stop, or a request with signal 0, ends
        // with the ordinary status below.
        const auto* close = dynamic_cast<const runtime::CloseRequest*>(&stop);
        if (close && close->signal() != 0) {
            // Death by a signal skips the flushing of a normal exit, so both streams are emptied
            // beforehand.
            std::cerr.flush();
            return endBySignal(close->signal());
        }
        return stop.status();
    } catch (const std::exception& e) {
        // Not a stop of the program's own: still leave the screen as found.
        frontend->restore();
        std::cerr << info.name << ": " << e.what() << '\n';
        return 1;
    }
    frontend->restore();
    std::cout.flush();
    return status;
}

} // namespace platform
