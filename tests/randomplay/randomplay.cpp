// Random play: runs a program headless on many seeded key scripts at once and
// checks every end. A run may end normally, with the key script exhausted, or
// with a run-time error report of the arithmetic (200, 205, 207); it may not
// crash, hang, report a sanitizer finding or leave a file half written.
//
//   randomplay --program kesu|morv5 --exe PATH [--data DIR] [--first SEED]
//              [--runs N] [--keys N] [--jobs N] [--timeout SECONDS] [--work DIR]
//              [--kill-within MS]
// With --kill-within every run is killed (SIGKILL) at a moment of its own
// within MS milliseconds, and its files must still be whole.
#include "kesu/files/data_files.h"
#include "kesu/files/menu_file.h"
#include "kesu/files/saved_game_file.h"
#include "kesu/model/scenario.h"
#include "tests/randomplay/folder_check.h"
#include "tests/randomplay/keygen.h"
#include "tests/support/support.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Filled once by Parse and only read afterwards. The seeds played run from `first` to `first +
// runs - 1`.
struct RandomPlayOptions {
    std::string program, exe, data, work;
    std::uint32_t first = 1;
    int runs = 10, keys = 3000, jobs = 4;
    double timeout = 120;
    int killWithin = 0; // milliseconds; 0: no kills
};

// One child process, from its start until main has judged it and erased the record. `dir` holds
// the key script, the command and the standard error; the program itself works in the subfolder
// "game", so these files do not mix with the ones that are checked.
struct RandomRun {
    std::uint32_t seed = 0;
    std::vector<reliability::PlantedFile> planted;
    pid_t pid = -1;
    SteadyClock::time_point started;
    fs::path dir;
    int keys = 0;
    // Kept apart from `shotDown` because the two kills are judged differently: running into the
    // time limit is a fault, being shot down on purpose is not.
    bool killed = false;   // by the time limit
    bool shotDown = false; // by --kill-within
    // An age counted from `started`, not a time of day.
    std::chrono::milliseconds killAt{0};
};

// Status 2 sets a wrong command line apart from the 1 that main returns for faulty runs.
[[noreturn]] void Usage(const std::string& why) {
    std::cerr
        << "randomplay: " << why << "\n"
        << "usage: randomplay --program kesu|morv5 --exe PATH [--data DIR] [--first SEED]\n"
           "                  [--runs N] [--keys N] [--jobs N] [--timeout SECONDS] [--work DIR]\n"
           "                  [--kill-within MS]\n";
    std::exit(2);
}

RandomPlayOptions Parse(int argc, char** argv) {
    RandomPlayOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, so arguments are used up in pairs; a last argument standing
        // alone ends here, even if its name is unknown.
        if (i + 1 >= argc) Usage("no value for " + a);
        const std::string v = argv[++i];
        // The program's path is made absolute because the child starts in its own game folder,
        // where a relative path would lead elsewhere. At least one job is enforced: with none,
        // main would start nothing and loop for ever.
        if (a == "--program")
            o.program = v;
        else if (a == "--exe")
            o.exe = fs::absolute(v).string();
        else if (a == "--data")
            o.data = v;
        else if (a == "--work")
            o.work = v;
        else if (a == "--first")
            o.first = static_cast<std::uint32_t>(std::stoul(v));
        else if (a == "--runs")
            o.runs = std::stoi(v);
        else if (a == "--keys")
            o.keys = std::stoi(v);
        else if (a == "--jobs")
            o.jobs = std::max(1, std::stoi(v));
        else if (a == "--timeout")
            o.timeout = std::stod(v);
        else if (a == "--kill-within")
            o.killWithin = std::stoi(v);
        else
            Usage("unknown option " + a);
    }
    if (o.program != "kesu" && o.program != "morv5") Usage("--program kesu or morv5");
    if (o.exe.empty()) Usage("--exe is needed");
    if (o.program == "kesu" && o.data.empty()) Usage("kesu needs --data (the folder of KESU.*)");
    return o;
}

// The characters that choose menu items, read from the menu file kesu reads.
std::string ReadMenuKeys(const std::string& data) {
    kesu::DosTextReader in = kesu::DosTextReader::openFile(fs::path(data) / kesu::kMenuFile);
    // The menus must be read before getMenu is asked for them, since it is given a menu number and
    // nothing else.
    kesu::readMenus(in);
    // The set drops repeated letters and puts the rest in a fixed order. KesuKeys picks from the
    // string by index, so a seed gives the same script again only while this order and the menu
    // file stay the same.
    std::set<char> keys;
    for (int menu : kesu::kMenuNumbers) {
        const kesu::MenuRecord& m = kesu::getMenu(menu);
        for (int i = 0; i < m.count; ++i) {
            const char c = m.items[static_cast<std::size_t>(i)][0];
            // Lets through the codes 33 to 126: no blank, no control character and nothing beyond
            // ASCII.
            if (c > ' ' && c < 127) keys.insert(c);
        }
    }
    return std::string(keys.begin(), keys.end());
}

// The saved game of a new game's starting state.
std::string SoundSavedGame(const std::string& data) {
    // Built at the first call and reused for later runs, so the data folder of that first call
    // decides. main passes the same one throughout.
    static const std::string text = [&] {
        kesu::VillageState s;
        kesu::loadScenario(s, fs::path(data) / "KESU.DAT");
        return kesu::savedGameText(s);
    }();
    return text;
}

// Spreads the seed over the clock with the hours turning fastest, so neighbouring seeds start at
// different hours. Seed 1500 gives 12:02:01.00: 1500 % 24 is 12, 1500 / 24 is 62 and leaves 2
// minutes, 1500 / 1440 is 1 second. Times repeat after 8,640,000 seeds.
std::string ClockOf(std::uint32_t seed) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u.%02u", seed % 24, seed / 24 % 60,
                  seed / 1440 % 60, seed / 86400 % 100);
    return text;
}

// Lays out the run's folder, starts the program and returns without waiting for it. Keys, clock,
// planted files, free space and the moment of the kill all follow from the seed and the options,
// so a faulty run can be set up again.
RandomRun StartRun(const RandomPlayOptions& o, const fs::path& work, std::uint32_t seed,
                   const std::string& menuKeys) {
    RandomRun run;
    run.seed = seed;
    run.dir = work / ("seed-" + std::to_string(seed));
    // A chosen work folder may still hold this seed from an earlier call; its old files would
    // otherwise be judged as this run's.
    fs::remove_all(run.dir);
    fs::create_directories(run.dir / "game");
    // Each run gets copies of the data files, so runs side by side do not share a folder.
    if (o.program == "kesu")
        for (const char* f : kesu::kDataFiles)
            fs::copy_file(fs::path(o.data) / f, run.dir / "game" / f);
    // Every fourth kesu run finds damaged and odd saved games beside its own.
    if (o.program == "kesu" && seed % 4 == 1) {
        // Remembered in the run, because Judge later compares each file with the bytes planted
        // here.
        run.planted = reliability::PlantedGames(SoundSavedGame(o.data));
        for (const auto& p : run.planted) {
            if (p.directory)
                fs::create_directories(run.dir / "game" / p.name);
            else
                std::ofstream(run.dir / "game" / p.name, std::ios::binary) << p.bytes;
        }
    }
    const reliability::Script script = o.program == "kesu"
                                           ? reliability::KesuKeys(seed, o.keys, menuKeys)
                                           : reliability::Morv5Keys(seed, o.keys);
    run.keys = script.keys;
    // The stream is a temporary that closes at the end of the statement, so the whole script is
    // written before the program starts.
    std::ofstream(run.dir / "keys.txt", std::ios::binary) << script.text;

    std::vector<std::string> args = {
        o.exe, "--headless", "--keys", (run.dir / "keys.txt").string(), "--clock", ClockOf(seed)};
    // Some runs on a nearly full disk: the protocol and the saved game are skipped.
    if (seed % 10 == 3) args.insert(args.end(), {"--free-space", "1500"});
    // The last digit of the seed decides, independently of the planting above. Seed 13 has both:
    // 13 % 4 is 1 and 13 % 10 is 3.
    if (seed % 10 == 7) args.insert(args.end(), {"--free-space", "2500"});
    std::ofstream(run.dir / "command.txt") << [&] {
        std::string c = "cd " + (run.dir / "game").string() + " &&";
        for (const auto& a : args)
            c += " " + a;
        return c + "\n";
    }();

    // The product wraps at 32 bits, which scatters neighbouring seeds over the span from 1 to
    // `killWithin` ms. With 100, seed 1 gives 2654435761 % 100 + 1 = 62 ms and seed 2, after
    // wrapping to 1013904226, gives 27 ms.
    if (o.killWithin > 0)
        run.killAt = std::chrono::milliseconds(1 + (seed * 2654435761u) %
                                                       static_cast<std::uint32_t>(o.killWithin));
    run.started = SteadyClock::now();
    testsupport::Launch launch;
    launch.args = args;
    launch.folder = run.dir / "game";
    launch.errors = run.dir / "errors.txt";
    run.pid = testsupport::Spawn(launch);
    return run;
}

// The faults of one finished run; none when it ended as it may.
std::vector<std::string> Judge(const RandomPlayOptions& o, const RandomRun& run, int raw,
                               int& status, long& filesChecked) {
    std::vector<std::string> faults;
    const std::string errors = testsupport::FileBytes(run.dir / "errors.txt");
    // Stays -1 for a run without an exit status of its own, one that hung or crashed; main counts
    // the ends by this value.
    status = -1;
    // The flag alone does not prove that the shot hit: the program may have ended just before the
    // signal was sent. Only a death by SIGKILL counts as cut off; otherwise the run is judged like
    // any other.
    if (run.shotDown && !run.killed && WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL) {
        status = -9; // killed on purpose: only the files are judged
    } else if (run.killed) {
        char after[32];
        std::snprintf(after, sizeof after, "%g", o.timeout);
        faults.push_back(std::string("hangs: still running after ") + after + " s");
    } else if (WIFSIGNALED(raw)) {
        faults.push_back(std::string("crashed: ") + strsignal(WTERMSIG(raw)));
    } else {
        // waitpid was called without WUNTRACED, so a child that no signal ended has exited, and
        // its exit status is valid.
        status = WEXITSTATUS(raw);
        // The status must come with its message, so that a program ending with the same number for
        // another reason does not pass.
        if (status == 97) {
            if (errors.find("key script exhausted") == std::string::npos)
                faults.push_back("status 97 without \"key script exhausted\"");
        } else if (status == 200 || status == 205 || status == 207) {
            if (errors.find("Runtime error " + std::to_string(status)) == std::string::npos)
                faults.push_back("status " + std::to_string(status) + " without its report");
        } else if (status != 0) {
            faults.push_back("ended with status " + std::to_string(status));
        }
    }
    // Searched whatever the status, since a program can report undefined behaviour and still end
    // with 0. The case matters: the permitted "Runtime error 200" does not match "runtime error:".
    for (const char* finding : {"Sanitizer", "runtime error:", "LeakSanitizer"})
        if (errors.find(finding) != std::string::npos)
            faults.push_back(std::string("a sanitizer report (") + finding + ")");
    // A planted file that the run left alone is no fault of the run.
    for (const auto& p : run.planted) {
        const fs::path file = run.dir / "game" / p.name;
        std::error_code ignored;
        // Must come before the folder check, which would report the planted half of a saved game
        // as damaged. A file the run saved over has other bytes, stays, and must then read back
        // whole.
        if (p.directory || testsupport::FileBytes(file) == p.bytes) fs::remove_all(file, ignored);
    }
    // Only a shot on purpose excuses leftovers; a run stopped at the time limit is checked for
    // them in full.
    const bool cut = status == -9;
    const fs::path game = run.dir / "game";
    // Counted after the removal above, so planted files left alone do not swell the figure.
    filesChecked += static_cast<long>(o.program == "kesu"
                                          ? reliability::FilesEndingWith(game, ".spl").size() +
                                                reliability::FilesEndingWith(game, ".pkl").size()
                                          : reliability::FilesEndingWith(game, "MORV5.DAT").size());
    const auto files = o.program == "kesu" ? reliability::KesuFolderFaults(run.dir / "game", cut)
                                           : reliability::Morv5FolderFaults(run.dir / "game", cut);
    faults.insert(faults.end(), files.begin(), files.end());
    // Output on standard error is no fault by itself; it is added only to explain others.
    if (!faults.empty() && !errors.empty()) faults.push_back("its standard error: " + errors);
    return faults;
}

} // namespace

int main(int argc, char** argv) {
    const RandomPlayOptions o = Parse(argc, argv);
    const std::string menuKeys = o.program == "kesu" ? ReadMenuKeys(o.data) : std::string();
    std::vector<RandomRun> running;
    std::map<int, int> ends; // status -> runs
    long long keys = 0;
    long filesChecked = 0;
    int failed = 0, done = 0;
    // The faulty runs stay in the work folder for a look.
    const auto keep = [&failed] { return failed > 0; };
    // `keep` refers to `failed` itself, so it answers with the count at the moment it is asked.
    // `failed` is declared earlier and therefore outlives the folder object.
    const testsupport::ScratchFolder work =
        o.work.empty()
            ? testsupport::ScratchFolder("randomplay", keep)
            : testsupport::ScratchFolder(testsupport::ScratchFolder::ChosenFolder{o.work}, keep);
    std::uint32_t next = o.first;
    // One past the last seed: first 10 and 3 runs play 10, 11 and 12.
    const std::uint32_t last = o.first + static_cast<std::uint32_t>(o.runs);
    const auto began = SteadyClock::now();
    // Goes on until every seed has been started and every child collected. Free places are filled
    // before the walk over `running`, as adding to the vector during it could invalidate the
    // iterator.
    while (next < last || !running.empty()) {
        while (next < last && static_cast<int>(running.size()) < o.jobs)
            running.push_back(StartRun(o, work.path(), next++, menuKeys));
        bool reaped = false;
        for (auto it = running.begin(); it != running.end();) {
            int raw = 0;
            // Asks for this one child without blocking; 0 means that it still runs. Naming the pid
            // ties the wait status to the right record.
            const pid_t got = ::waitpid(it->pid, &raw, WNOHANG);
            if (got == 0) {
                const std::chrono::duration<double> age = SteadyClock::now() - it->started;
                // The signal goes to the process group and then to the process itself, which
                // reaches the child even if it leads no group. The flag makes this happen once; a
                // run that ends before its moment is judged as usual.
                if (o.killWithin > 0 && !it->shotDown && age > it->killAt) {
                    ::kill(-it->pid, SIGKILL);
                    ::kill(it->pid, SIGKILL);
                    it->shotDown = true;
                }
                if (age.count() > o.timeout && !it->killed) {
                    ::kill(-it->pid, SIGKILL);
                    ::kill(it->pid, SIGKILL);
                    it->killed = true;
                }
                // A child just killed stays in the list too, until a later waitpid reports its
                // end.
                ++it;
                continue;
            }
            reaped = true;
            int status = -1;
            // Judging reads the run's folder, so it must precede the removal below.
            const auto faults = Judge(o, *it, raw, status, filesChecked);
            ++done;
            keys += it->keys;
            ++ends[status];
            if (faults.empty()) {
                fs::remove_all(it->dir);
            } else {
                ++failed;
                std::cout << o.program << " seed " << it->seed << " (kept in " << it->dir.string()
                          << ", command.txt repeats it):\n";
                for (const auto& f : faults)
                    std::cout << "  " << f << "\n";
            }
            it = running.erase(it);
        }
        // Rests only when a whole pass found no ended child; otherwise the free place is filled at
        // once.
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::chrono::duration<double> took = SteadyClock::now() - began;
    std::cout << o.program << ": " << done << " runs of " << o.keys << " keys (" << keys
              << " keys) in " << static_cast<int>(took.count()) << " s; ends:";
    // The map is sorted by status, so "killed" (-9) and "none" (-1) come before the real exit
    // statuses.
    for (const auto& [status, count] : ends)
        std::cout << " "
                  << (status == -9 ? std::string("killed")
                      : status < 0 ? std::string("none")
                                   : std::to_string(status))
                  << " x" << count;
    std::cout << "; " << filesChecked << " files checked; " << failed << " faulty\n";
    return failed == 0 ? 0 : 1;
}
