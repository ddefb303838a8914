/*
 * Plays a recorded game again from its decisions. replayGame takes the game's lock, lets one
 * Replayer write the protocol and the saved game, then reads the years back from the protocol.
 * Replayer carries a village state and a random source forward together: a resume replaces the
 * state and the seed, and the plan's entry for the current year is applied before that year runs.
 * Failures travel in the shared error string, while a stop thrown by the model is caught and kept
 * in the result.
 */
#include "kesu/sim/replay.h"

#include "kesu/files/file_io.h"
#include "kesu/files/saved_game_file.h"
#include "kesu/model/scenario.h"
#include "kesu/model/year.h"
#include "platform/safe_file.h"
#include "runtime/program_stop.h"

namespace kesu::sim {

namespace {

struct Replayer {
    const ReplaySettings& settings;
    std::filesystem::path protocol;
    std::string& error;
    VillageState s;
    RandomSource random;
    ReplayResult result;
    std::optional<std::string> lastSaved;

    bool append() {
        const FileResult r = appendYearLine(protocol, s);
        if (!r.ok()) error = "cannot write " + r.message;
        return r.ok();
    }

    // As the main menu resumes a game: the year record cleared, the scenario,
    // then the saved game; what the program run held besides it is recorded.
    bool resumeAt(const Resume& r) {
        // Built apart and moved into s only once the saved game has read, so a failed resume
        // leaves the running state and the seed untouched.
        VillageState loaded;
        zeroYearRecord(loaded);
        loadScenario(loaded, settings.scenario);
        if (!readSavedGameText(r.savedGame, loaded).ok()) {
            error =
                "the saved game of the resume in year " + std::to_string(r.year) + " does not read";
            return false;
        }
        loaded.fertilizerDivisor = r.fertilizerDivisor;
        s = std::move(loaded);
        random.randomSeed = r.randomSeed;
        return true;
    }

    // The game's last save is the state at its year after `resumesBefore`
    // resumes, with the decisions typed then; a save not written since a
    // resume is that resume's own saved game.
    void keepLastSave(std::size_t resumed) {
        const std::optional<LastSave>& save = settings.decisions.lastSave;
        if (!save || resumed != save->resumesBefore || s.year != save->year) return;
        // A copy, because the decisions typed before the save must not leak into the state the
        // next year runs from.
        VillageState saved = s;
        applyPlanEntry(saved, save->planned);
        lastSaved = savedGameText(saved);
        // The resume's own text is taken only if the rebuilt text fails the check, nothing was
        // planned and that text passes it; resumed - 1 is the latest resume, hence the test for
        // more than 0.
        if (bytesCheck(*lastSaved) != save->check && resumed > 0 && save->planned.empty() &&
            bytesCheck(settings.decisions.resumes[resumed - 1].savedGame) == save->check)
            lastSaved = settings.decisions.resumes[resumed - 1].savedGame;
    }

    // A stop thrown by runYear skips both the count and the protocol line.
    bool runYearWith(const PlanEntry& entry) {
        applyPlanEntry(s, entry);
        runYear(s, random);
        ++result.game.yearsRun;
        return append();
    }

    void play() {
        const DecisionsFile& d = settings.decisions;
        const FileResult created = writeNewProtocol(protocol, settings.header);
        if (!created.ok()) {
            error = "cannot write " + created.message;
            return;
        }
        // Both the number of resumes used so far and the index of the next one; keepLastSave
        // relies on the first meaning.
        std::size_t next = 0;
        if (d.clock) {
            s.fertilizerDivisor = d.fertilizerDivisor;
            prepareNewGame(
                s, random, settings.scenario, *d.clock, [] { return true; }, d.temperatureClock);
            if (!append()) return;
            s.gameOver = false;
            s.deepDebtLastYear = false;
        } else {
            // Without a clock the first resume is the starting point, so the list must hold at
            // least one.
            if (!resumeAt(d.resumes[next++])) return;
            result.startsAfter = s.year;
        }
        // The game-over flag is not consulted here: the recorded resumes, the branch year and the
        // plan's length decide how far the years go.
        for (;;) {
            keepLastSave(next);
            // Several resumes may follow each other in one year. Each sets s.year anew, so the
            // next is compared with the year just loaded.
            while (next < d.resumes.size() && d.resumes[next].year == s.year) {
                if (!resumeAt(d.resumes[next++])) return;
                keepLastSave(next);
            }
            // Tested after the resumes, so a branch starts from the last one made in its year, and
            // before the plan, whose entry for that year is not applied.
            if (settings.fromYear && s.year >= *settings.fromYear) break;
            // Entry k belongs to year k + 1: in year 3 plan[2] is played.
            const auto k = static_cast<std::size_t>(s.year - 1);
            if (s.year < 1 || k >= d.plan.size()) break;
            if (!runYearWith(d.plan[k])) return;
        }
        if (next < d.resumes.size()) {
            error =
                "the resume in year " + std::to_string(d.resumes[next].year) + " is never reached";
            return;
        }
        if (settings.fromYear) {
            whatIf();
            // The recorded save belongs to the course before the branch; dropping it makes the
            // file hold the state reached after it.
            lastSaved.reset();
        }
        result.game.ending = endingOf(s);
        std::string text = lastSaved ? *lastSaved : savedGameText(s);
        // If the years never pass the point of the last save, lastSaved is empty and the match is
        // false.
        if (d.lastSave && !settings.fromYear)
            result.savedGameMatches = lastSaved && bytesCheck(text) == d.lastSave->check;
        const FileResult saved = replaceFile(settings.out / savedGameFileName(settings.name), text);
        if (!saved.ok()) error = "cannot write " + saved.message;
    }

    // The years after the branch, as kesu-sim plays a plan: stopped by the end
    // of the game.
    void whatIf() {
        const int from = *settings.fromYear;
        if (s.year != from) {
            error = "the game never reached year " + std::to_string(from);
            return;
        }
        // The year to stop at, not a count: with years at 20, or a plan of 20 entries, the loop
        // ends once s.year is 21.
        const int last = settings.years ? *settings.years + 1
                                        : static_cast<int>(settings.decisions.plan.size()) + 1;
        // A flag left by the recorded years would otherwise end the loop before its first year.
        s.gameOver = false;
        for (std::size_t k = 0; s.year < last && !s.gameOver; ++k) {
            static const PlanEntry kNothing;
            if (!runYearWith(k < settings.changes.size() ? settings.changes[k] : kNothing)) return;
        }
    }
};

} // namespace

ReplayResult replayGame(const ReplaySettings& settings, std::string& error) {
    std::filesystem::create_directories(settings.out);
    platform::FileLock lock;
    if (!lockGameIn(settings.out, settings.name, lock, error)) return {};
    Replayer replayer{settings, settings.out / protocolFileName(settings.name), error, {}, {}, {},
                      {}};
    try {
        replayer.play();
    } catch (const runtime::ProgramStop& stop) {
        // As in the game: the year that failed writes no line.
        replayer.result.game.ending = Ending::runtimeError;
        // The stop left play() before its final write, so this run writes no saved game.
        replayer.result.game.runtimeError = stop.status();
        replayer.result.game.stopMessage = stop.what();
    }
    std::string bytes;
    if (readWholeFile(replayer.protocol, bytes, kProtocolSizeLimit).ok())
        replayer.result.game.years = readProtocol(std::move(bytes)).years;
    return replayer.result;
}

std::string replayedName(const std::filesystem::path& decisionsFile) {
    std::string name = decisionsFile.filename().string();
    // The longer suffix comes first: "a.plan.json" gives "a", where ".json" would leave "a.plan".
    // A name that is nothing but a suffix is not cut to empty.
    for (const char* suffix : {".plan.json", ".json"}) {
        const std::string_view end(suffix);
        if (name.size() > end.size() && name.ends_with(end)) {
            name.resize(name.size() - end.size());
            break;
        }
    }
    return name;
}

} // namespace kesu::sim
