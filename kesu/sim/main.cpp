// kesu-sim: plays kesu's village model in batch, for teachers, for tuning
// scenarios and for tests.
#include "kesu/files/file_io.h"
#include "kesu/files/protocol_file.h"
#include "kesu/files/saved_game_file.h"
#include "kesu/overview/class_csv.h"
#include "kesu/sim/batch.h"
#include "kesu/sim/replay.h"
#include "kesu/sim/sim_command_line.h"
#include "platform/command_line.h"
#include "platform/named_output.h"
#include "platform/quote.h"
#include "platform/safe_file.h"
#include "platform/text_case.h"
#include "runtime/program_stop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Long enough for any stop message with a file's path in it.
constexpr std::size_t kStopMessageLimit = 400;

// Shared by usageError, which sends it to standard error, and by --help, which prints it on
// standard output ahead of kHelp.
constexpr const char* kUsage =
    "usage: kesu-sim --dat FILE --clock HH:MM:SS.hh --plan PLAN.json --years N --name NAME\n"
    "                --out DIR [--header FILE] [--csv FILE]\n"
    "       kesu-sim --replay NAME.plan.json --dat FILE --out DIR [--name NAME]\n"
    "                [--header FILE] [--csv FILE] [--from-year N --plan CHANGES.json [--years N]]\n"
    "       kesu-sim --bench --dat FILE --years N --games K\n";

constexpr const char* kHelp =
    "kesu-sim - plays games of kesu without screens, with the game's own arithmetic.\n"
    "It starts a new game from the scenario as kesu does (weather seeded from --clock),\n"
    "applies plan entry i before year i, stops early when the game ends, and writes\n"
    "DIR/NAME.pkl (the protocol) and DIR/NAME.spl (the saved game). At the end it\n"
    "prints one line: the years played, how the game ended (still running, starved\n"
    "out, deep debt, run-time error N) and the last inhabitants, herd and money.\n"
    "A game started in kesu at the time of day T equals --clock T + 2 seconds.\n"
    "\n"
    "  --dat FILE           the scenario (KESU.DAT)\n"
    "  --clock HH:MM:SS.hh  the time of day that seeds the weather\n"
    "  --plan PLAN.json     a JSON array; entry i holds year i's decisions as typed\n"
    "                       in the planning dialogues (animalPurchase, slaughterRate,\n"
    "                       wellChange, grainPurchase, dieselOrderThousands, ...)\n"
    "  --years N            the number of years after the first\n"
    "  --name NAME          the base name of the files written\n"
    "  --out DIR            where they go (created when missing)\n"
    "  --header FILE        the protocol header: its first 10 lines, each cut to 80;\n"
    "                       without it, block 900 of the KESU.TXT beside --dat, as\n"
    "                       the game writes it (10 empty lines when there is none)\n"
    "  --csv FILE           also the protocol's years as a spreadsheet (UTF-8, comma-\n"
    "                       separated, one header line, the game's name first); a\n"
    "                       device or FIFO (/dev/null) is written to as it is; a name\n"
    "                       that is an input, a game's file (.pkl, .spl) or - is refused\n"
    "  --replay FILE        play a game again from its decisions file (NAME.plan.json,\n"
    "                       which kesu keeps beside NAME.pkl) and write DIR/NAME.pkl and\n"
    "                       DIR/NAME.spl byte for byte as the game wrote them\n"
    "  --from-year N        with --replay: the game's years up to year N, then the\n"
    "                       decisions of --plan (its entry 1 for year N) for as many\n"
    "                       years as the game had, or --years N after the first\n"
    "  --bench              run --games K games of --years N without files and print\n"
    "                       the simulated years per second\n"
    "  --help, --version\n";

// Returns the exit status 2, so that a caller can report and leave in one statement. Failures
// after the arguments have been accepted mostly end with 1 or with the status of a run-time error
// instead.
int usageError(const std::string& message) {
    std::cerr << "kesu-sim: " << message << "\n" << kUsage;
    return 2;
}

// Accepts plain digits only, without sign or blanks. The limit of nine digits keeps the value at
// 999999999 or below, which fits a 32-bit int, so std::stoi cannot throw here. Zero passes, and
// callers that need at least 1 test for it themselves. On false `n` is unchanged.
bool parseCount(const std::string& text, int& n) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    n = std::stoi(text);
    return true;
}

using Need = std::function<const std::string*(const char*)>;

// What a game's end prints: the summary line, and the spreadsheet when asked.
int finish(const Need& need, const std::string& fileName, const kesu::sim::GameResult& result) {
    // The summary and the spreadsheet show what the protocol holds.
    const std::string name = kesu::utf8Name(fileName);
    // std::endl flushes the summary before any message below goes to standard error, which keeps
    // the two in order on a shared terminal.
    std::cout << kesu::sim::summaryLine(name, result) << std::endl;
    // This comes before the test for a run-time error, so a game that broke off still gets a
    // spreadsheet of the years it finished.
    if (const std::string* csv = need("--csv")) {
        const int err = platform::writeOutput(*csv, kesu::classCsv({{name, result.years}}));
        if (err != 0) {
            std::cerr << "kesu-sim: cannot write " << platform::quoteForMessage(*csv) << ": "
                      << std::strerror(err) << "\n";
            // A spreadsheet that cannot be written wins over the game's own status: the run-time
            // error below is then neither printed nor returned.
            return 1;
        }
    }
    if (result.ending == kesu::Ending::runtimeError) {
        std::cerr << platform::quoteLinesForMessage(result.stopMessage, kStopMessageLimit) << "\n";
        return result.runtimeError;
    }
    return 0;
}

// The name names two files in DIR and nothing else.
bool plainName(const std::string& name) {
    // The name is joined to the output folder, so a separator or a dot name would lead out of it.
    // Both slashes are refused on every platform, and a zero byte because system calls would end
    // the name there. Dots inside a name are fine, as in "class.7b".
    return !(name.empty() || name == "." || name == ".." ||
             name.find_first_of("/\\") != std::string::npos ||
             name.find('\0') != std::string::npos);
}

// Why --csv may not be written, or nothing: a slip in the name must not cost
// a scenario, a plan, a decisions file or a game.
std::string refusedCsv(const Need& need, const std::filesystem::path& out,
                       const std::string& name) {
    // No --csv means nothing to refuse; the empty string is the go-ahead for the callers.
    const std::string* csv = need("--csv");
    if (!csv) return "";
    // --dat is dereferenced without a test because run has already made sure of it. The game's two
    // output files are listed with the inputs, since finish writes the spreadsheet after them and
    // would write over one.
    std::vector<std::string> inputs = {*need("--dat"),
                                       (out / kesu::protocolFileName(name)).string(),
                                       (out / kesu::savedGameFileName(name)).string()};
    for (const char* option : {"--plan", "--header", "--replay"})
        if (const std::string* file = need(option)) inputs.push_back(*file);
    // Lower case makes the test below catch GAME.PKL as well as game.pkl.
    const std::string ext = platform::asciiLower(std::filesystem::path(*csv).extension().string());
    const std::string named = "--csv " + platform::quoteForMessage(*csv);
    std::string why;
    // The first reason found is kept from here on: the loop and the last test act only while `why`
    // is empty. A name ending in .pkl therefore gets the message about its extension, even when it
    // is also the protocol of this very game.
    if (*csv == "-") why = ": standard output holds the summary line";
    if (ext == ".pkl" || ext == ".spl") why = " is named like a game's file (.pkl, .spl)";
    for (const std::string& input : inputs)
        if (why.empty() && platform::sameFile(*csv, input))
            why = " is also " + platform::quoteForMessage(input);
    // Asked last, so that a name which matches an input is reported as that input and not by its
    // kind.
    if (why.empty() && platform::outputKind(*csv) == platform::OutputKind::refused)
        why = " is a folder or a special file";
    return why.empty() ? "" : named + why + ": refused";
}

// An explicit --header replaces the search beside the scenario completely; if that file cannot be
// read, the result is an error and not a fallback to KESU.TXT.
bool readHeader(const Need& need, const std::filesystem::path& scenario,
                kesu::ProtocolHeader& header, std::string& error) {
    if (const std::string* file = need("--header"))
        return kesu::sim::readHeaderFile(*file, header, error);
    return kesu::sim::readHeaderBeside(scenario, header, error);
}

// Checks the options, reads the decisions and any changes, and only then calls replayGame, so a
// wrong option or an unreadable plan ends with status 2 before any replaying. The caller must have
// made sure of --dat and --replay, which are dereferenced here untested.
int replay(const Need& need) {
    kesu::sim::ReplaySettings game;
    game.scenario = *need("--dat");
    if (!need("--out")) return usageError("--out is missing");
    game.out = *need("--out");
    const std::filesystem::path file = *need("--replay");
    // Without --name the name is derived from the decisions file, and it goes through the same
    // plainName test as a typed one.
    game.name = need("--name") ? *need("--name") : kesu::sim::replayedName(file);
    if (!plainName(game.name))
        return usageError("--name needs a plain file name without a directory");
    if (need("--clock")) return usageError("--replay takes the time of day from its file");
    // The name has to be settled and plain by now, because refusedCsv builds the paths of the
    // game's files from it.
    if (const std::string why = refusedCsv(need, game.out, game.name); !why.empty())
        return usageError(why);
    std::string text;
    const kesu::FileResult read = kesu::readWholeFile(file, text, kesu::kDecisionsFileLimit);
    if (!read.ok()) return usageError("cannot read the decisions " + read.message);
    std::string error;
    std::optional<kesu::DecisionsFile> decisions = kesu::parseDecisionsFile(text, error);
    if (!decisions) return usageError(file.string() + ": " + error);
    game.decisions = std::move(*decisions);
    if (const std::string* from = need("--from-year")) {
        int year = 0;
        // parseCount lets 0 through, so the lower limit is tested here.
        if (!parseCount(*from, year) || year < 1)
            return usageError("--from-year needs a year from 1 on");
        game.fromYear = year;
        if (!need("--plan")) return usageError("--from-year needs --plan with the other decisions");
        const auto plan = kesu::readPlan(*need("--plan"), error);
        if (!plan) return usageError(error);
        game.changes = *plan;
        // --years is optional in this branch; when it is absent game.years keeps its initial
        // value, and the replay runs for as many years as the game had.
        if (const std::string* y = need("--years")) {
            int n = 0;
            if (!parseCount(*y, n)) return usageError("--years needs a whole number of years");
            game.years = n;
        }
    } else if (need("--plan") || need("--years")) {
        // Without --from-year the decisions file alone settles the years, so these options are
        // refused rather than silently ignored.
        return usageError("--replay takes --plan and --years only with --from-year");
    }
    if (!readHeader(need, game.scenario, game.header, error)) return usageError(error);
    const kesu::sim::ReplayResult result = kesu::sim::replayGame(game, error);
    // `error` decides here, not the result: when it is set, no summary is printed and no
    // spreadsheet is written.
    if (!error.empty()) {
        std::cerr << "kesu-sim: " << error << "\n";
        return 1;
    }
    // This note goes to standard error, so standard output still holds just the summary line.
    if (result.startsAfter > 0)
        std::cerr << "kesu-sim: the decisions file begins at a resume: the protocol holds "
                     "the years after year "
                  << result.startsAfter << "\n";
    // The status is held back until the saved game has been judged, so that the summary and
    // spreadsheet come out even when the replay differs.
    const int status = finish(need, game.name, result.game);
    if (!result.savedGameMatches) {
        std::cerr << "kesu-sim: the replayed saved game differs from the game's last save\n";
        // A difference turns success into 1 but does not hide an earlier failure: status 0 becomes
        // 1, while a run-time error's status stays as it is.
        return status ? status : 1;
    }
    return status;
}

// Sorts the command line into one of its modes and returns the exit status. The order of the tests
// matters: help and version need no other option, --dat is required by the rest, and replay leaves
// before --years is demanded.
int run(int argc, char** argv) {
    kesu::sim::SimArguments arguments;
    try {
        arguments = kesu::sim::readSimArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const platform::CommandLineError& e) {
        return usageError(e.what());
    }
    if (arguments.shown == "--help") {
        std::cout << kUsage << "\n" << kHelp;
        return 0;
    }
    if (arguments.shown == "--version") {
        std::cout << "kesu-sim " KESU_VERSION "\n";
        return 0;
    }
    const std::map<std::string, std::string>& options = arguments.values;
    const bool bench = arguments.bench;
    // Returns null for an option that was not given, which differs from one given with an empty
    // value. The pointer leads into `arguments`, so it stays valid until run returns.
    const Need need = [&](const char* key) -> const std::string* {
        const auto it = options.find(key);
        return it == options.end() ? nullptr : &it->second;
    };
    if (!need("--dat")) return usageError("--dat is missing");
    // Replay has its own rule for --years, accepting it only with --from-year, so it branches off
    // before the test below.
    if (need("--replay")) return replay(need);
    int years = 0;
    // The null test comes first and guards the dereference. --years 0 is accepted and means the
    // first year alone.
    if (!need("--years") || !parseCount(*need("--years"), years))
        return usageError("--years needs a whole number of years");

    if (bench) {
        int games = 0;
        if (!need("--games") || !parseCount(*need("--games"), games) || games == 0)
            return usageError("--games needs a whole number of games");
        // A steady clock is not moved by changes to the system time. The span includes reading the
        // scenario, which benchGames does once.
        const auto start = std::chrono::steady_clock::now();
        const long long run = kesu::sim::benchGames(*need("--dat"), years, games);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The guard avoids a division by zero when the clock shows no time passed; the rate is
        // then printed as 0.
        std::printf("%lld simulated years in %.3f s: %.0f simulated years per second\n", run,
                    seconds, seconds > 0 ? run / seconds : 0.0);
        return 0;
    }

    kesu::sim::GameSettings game;
    game.scenario = *need("--dat");
    game.years = years;
    // All four are checked before the first is used, so the dereferences further down need no
    // tests of their own.
    for (const char* key : {"--clock", "--plan", "--name", "--out"})
        if (!need(key)) return usageError(std::string(key) + " is missing");
    if (const auto clock = kesu::parseTimeOfDay(*need("--clock")))
        game.clock = *clock;
    else
        return usageError("--clock needs a time of day as HH:MM:SS.hh");
    game.name = *need("--name");
    if (!plainName(game.name))
        return usageError("--name needs a plain file name without a directory");
    game.out = *need("--out");
    // Refused before the plan is read or a year is played, so a bad --csv name costs no work and
    // leaves the files alone.
    if (const std::string why = refusedCsv(need, game.out, game.name); !why.empty())
        return usageError(why);
    std::string error;
    const auto plan = kesu::readPlan(*need("--plan"), error);
    if (!plan) return usageError(error);
    game.plan = *plan;
    if (!readHeader(need, game.scenario, game.header, error)) return usageError(error);
    const kesu::sim::GameResult result = kesu::sim::playBatchGame(game, error);
    // Any file error ends the run without a summary, even if the protocol already holds some
    // years. A run-time error of the model is not reported through `error`; it travels in the
    // result to finish.
    if (!error.empty()) {
        std::cerr << "kesu-sim: " << error << "\n";
        return 1;
    }
    return finish(need, game.name, result);
}

} // namespace

int main(int argc, char** argv) {
    // Comes before run, and so before this program opens or writes a file of its own.
    platform::prepareProcessFiles();
    try {
        // Stops during a batch game are caught in playLocked and become part of its result. Those
        // that arrive here come from elsewhere, such as benchGames, and their status becomes the
        // exit status.
        return run(argc, argv);
    } catch (const runtime::ProgramStop& stop) {
        // A run-time error of the model or of the scenario file; the place may
        // name the file as given, so it is quoted like any outside text.
        std::cerr << platform::quoteLinesForMessage(stop.what(), kStopMessageLimit) << "\n";
        return stop.status();
    } catch (const std::exception& e) {
        // Takes the remaining standard exceptions, for example when create_directories cannot make
        // the output folder.
        std::cerr << "kesu-sim: " << e.what() << "\n";
        return 1;
    }
}
