/*
 * Plays whole games of the village model without screens and records them as files, or runs them
 * in memory for timing. A batch game takes its lock first, then writes the protocol header, runs
 * the first year and appends a line after each finished year. The saved game comes last, and the
 * protocol is read back under the same lock to fill the result. The village state's gameOver flag
 * ends the year loop, so it is cleared between the first year and the loop.
 */
#include "kesu/sim/batch.h"

#include "kesu/files/file_io.h"
#include "kesu/files/saved_game_file.h"
#include "kesu/files/textblock_file.h"
#include "kesu/model/scenario.h"
#include "kesu/model/year.h"
#include "platform/files.h"
#include "platform/quote.h"
#include "platform/safe_file.h"
#include "runtime/dostext.h"
#include "runtime/program_stop.h"

#include <cerrno>
#include <cstring>

namespace kesu::sim {

namespace {

// The header is ten lines of a text file: a megabyte is far beyond any of them.
constexpr std::size_t kHeaderFileLimit = 1u << 20;
// KESU.TXT holds some forty pages.
constexpr std::size_t kTextFileLimit = kDataFileLimit;

} // namespace

void prepareNewGame(VillageState& s, RandomSource& random, const std::filesystem::path& scenario,
                    const TimeOfDay& clock, const std::function<bool()>& createProtocol,
                    const std::optional<TimeOfDay>& temperatureClock) {
    s.gameOver = false;
    s.deepDebtLastYear = false;
    zeroYearRecord(s);
    loadScenario(s, scenario);
    // A protocol that cannot be created stops the start here, with the scenario loaded but no year
    // run. Nothing is returned, so the caller's callback has to remember the failure, as
    // playLocked does with `created`.
    if (!createProtocol()) return;
    // Both seedings read the time of day; in kesu-sim both read the same one.
    int reads = 0;
    // The first call of the clock gets `clock`; later calls get `temperatureClock`, or `clock`
    // again when none was given.
    runFirstYear(s, random,
                 [&] { return reads++ == 0 ? clock : temperatureClock.value_or(clock); });
}

namespace {

GameResult playLocked(const GameSettings& settings, const std::filesystem::path& protocol,
                      std::string& error) {
    VillageState s;
    RandomSource random;
    GameResult result;
    try {
        bool created = true;
        prepareNewGame(s, random, settings.scenario, settings.clock, [&] {
            const FileResult r = writeNewProtocol(protocol, settings.header);
            if (!r.ok()) error = "cannot write " + r.message;
            return created = r.ok();
        });
        if (!created) return result;
        auto append = [&] {
            const FileResult r = appendYearLine(protocol, s);
            if (!r.ok()) error = "cannot write " + r.message;
            return r.ok();
        };
        if (!append()) return result;
        s.gameOver = false;
        s.deepDebtLastYear = false;

        // Entry 0 of the plan belongs to year 1. With 3 entries and 5 years, years 4 and 5 run
        // with no entry applied. A year that sets gameOver is still counted and written before the
        // loop ends.
        for (int year = 1; year <= settings.years && !s.gameOver; ++year) {
            if (year <= static_cast<int>(settings.plan.size()))
                applyPlanEntry(s, settings.plan[static_cast<std::size_t>(year - 1)]);
            runYear(s, random);
            ++result.yearsRun;
            if (!append()) return result;
        }
    } catch (const runtime::ProgramStop& stop) {
        // As in kesu, the year that failed writes no line and nothing is saved.
        result.ending = Ending::runtimeError;
        // A year that throws never reaches ++yearsRun, so the count covers finished years only.
        result.runtimeError = stop.status();
        result.stopMessage = stop.what();
        return result;
    }
    result.ending = endingOf(s);
    const FileResult saved = writeSavedGame(settings.out / savedGameFileName(settings.name), s);
    if (!saved.ok()) error = "cannot write " + saved.message;
    return result;
}

} // namespace

bool lockGameIn(const std::filesystem::path& out, const std::string& name, platform::FileLock& lock,
                std::string& error) {
    const std::string lockFile = (out / gameLockFileName(name)).string();
    if (lock.acquire(lockFile, platform::FileLock::Wait::UntilFree)) return true;
    // errno is copied at once, because building the message below may change it.
    const int err = errno;
    error = "cannot lock the game " + platform::quoteForMessage(lockFile, 200) + ": " +
            (err == platform::kLockNameTaken ? std::string("the name is taken by a folder or "
                                                           "by a file that may not be opened")
                                             : std::string(std::strerror(err)));
    return false;
}

GameResult playBatchGame(const GameSettings& settings, std::string& error) {
    // The lock file lives in this folder, so the folder must exist before the lock is taken. A
    // failure here throws instead of setting `error`.
    std::filesystem::create_directories(settings.out);
    // A second run of the same game in the same folder waits for this one, so
    // that each writes a whole game of its own; a game played in kesu holds the
    // same lock.
    platform::FileLock lock;
    if (!lockGameIn(settings.out, settings.name, lock, error)) return {};
    const std::filesystem::path protocol = settings.out / protocolFileName(settings.name);
    GameResult result = playLocked(settings, protocol, error);
    // Read back while the game is still locked, so that the years are this run's.
    std::string bytes;
    // A failed read leaves `years` empty without touching `error`, and summaryLine then reports
    // that no year was played.
    if (readWholeFile(protocol, bytes, kProtocolSizeLimit).ok())
        result.years = readProtocol(std::move(bytes)).years;
    return result;
}

std::string summaryLine(const std::string& name, const GameResult& result) {
    const std::vector<ProtocolYear>& years = result.years;
    std::string ending(endingName(result.ending));
    if (result.ending == Ending::runtimeError) ending += " " + std::to_string(result.runtimeError);
    if (years.empty()) return name + ": no year played, " + ending;
    const ProtocolYear& last = years.back();
    // The count is the protocol's own text and is compared as text to choose the singular.
    const std::string& played = last.textOf(ProtocolField::year);
    return name + ": " + played + (played == "1" ? " year" : " years") + " played, " + ending +
           "; " + last.textOf(ProtocolField::inhabitants) + " inhabitants, herd " +
           last.textOf(ProtocolField::herd) + ", money " + last.textOf(ProtocolField::money);
}

bool readHeaderBeside(const std::filesystem::path& scenario, ProtocolHeader& header,
                      std::string& error) {
    const std::string file =
        platform::resolveFileName((scenario.parent_path() / kTextFile).string());
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::string bytes;
    const FileResult read = readWholeFile(file, bytes, kTextFileLimit);
    if (!read.ok()) {
        error = "cannot read the header " + read.message;
        return false;
    }
    DosTextReader in(std::move(bytes), file);
    readTextBlocks(in);
    // Copied after readTextBlocks has run, since the header reaches this function through
    // protocolHeaderLines and not through a return value.
    header = protocolHeaderLines;
    return true;
}

long long benchGames(const std::filesystem::path& scenario, int years, int games) {
    VillageState loaded;
    loadScenario(loaded, scenario);
    long long run = 0;
    for (int game = 0; game < games; ++game) {
        // Each game works on a copy, so the scenario is read once and no game starts from
        // another's end state.
        VillageState s = loaded;
        RandomSource random;
        // A different time of day for every game, so the weather differs.
        const TimeOfDay clock{12, 0, game / 100 % 60, game % 100};
        runFirstYear(s, random, [&] { return clock; });
        s.gameOver = false;
        s.deepDebtLastYear = false;
        ++run;
        // The first year is already counted, and a year that ends the game counts too: 2 games of
        // 30 years give 62 when neither stops early.
        for (int year = 1; year <= years && !s.gameOver; ++year, ++run)
            runYear(s, random);
    }
    return run;
}

bool readHeaderFile(const std::filesystem::path& file, ProtocolHeader& header, std::string& error) {
    std::string bytes;
    const FileResult read = readWholeFile(file, bytes, kHeaderFileLimit);
    if (!read.ok()) {
        error = "cannot read the header " + read.message;
        return false;
    }
    DosTextReader in(std::move(bytes), file.string());
    for (std::string& line : header) {
        // Each header line is assigned even past the end of the file, so older text in `header`
        // does not survive a short file.
        line = in.eof() ? std::string() : in.readLine();
        if (line.size() > 80) line.resize(80);
    }
    return true;
}

} // namespace kesu::sim
