#pragma once
// kesu-sim's games: a new game started as the shell starts one, the plan's
// years, and the protocol and saved game written as the shell writes them.
#include "kesu/files/protocol_file.h"
#include "kesu/model/random.h"
#include "kesu/overview/ending.h"
#include "kesu/files/plan.h"
#include "platform/safe_file.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kesu::sim {

// What the main menu and a new game do to the model before the year menu:
// the year record cleared, the scenario, the protocol (false stops there),
// and the first year seeded from `clock` (the temperatures from
// `temperatureClock` when the game read another time for them).
void prepareNewGame(VillageState& s, RandomSource& random, const std::filesystem::path& scenario,
                    const TimeOfDay& clock, const std::function<bool()>& createProtocol,
                    const std::optional<TimeOfDay>& temperatureClock = std::nullopt);

struct GameSettings {
    std::filesystem::path scenario;
    TimeOfDay clock;
    Plan plan;
    int years = 0;
    std::string name;
    std::filesystem::path out;
    ProtocolHeader header;
};

struct GameResult {
    int yearsRun = 0; // after the first one
    Ending ending = Ending::running;
    int runtimeError = 0;            // with Ending::runtimeError
    std::string stopMessage;         // "Runtime error N at PLACE."
    std::vector<ProtocolYear> years; // the protocol as written, read back
};

// Takes the lock of the game `name` in `out`, waiting while another run or a
// player holds it. A run that cannot lock (a folder at the lock's name, a
// read-only folder) must play nothing: unlocked, two runs would mix their
// years. False with `error` set then.
bool lockGameIn(const std::filesystem::path& out, const std::string& name, platform::FileLock& lock,
                std::string& error);

// Plays one game and writes out/NAME.pkl and out/NAME.spl; a run-time error
// of the model ends the game there, with the protocol as far as it got and no
// saved game. `error` is set when a file could not be written.
GameResult playBatchGame(const GameSettings& settings, std::string& error);

// "NAME: 31 years played, still running; 391 inhabitants, herd 973, money 850376",
// the figures as the protocol's last year line holds them.
std::string summaryLine(const std::string& name, const GameResult& result);

// K games of N years from the scenario, without files; the years run in all.
long long benchGames(const std::filesystem::path& scenario, int years, int games);

// The protocol header of the KESU.TXT beside the scenario (its name in any
// case), read as the game reads it: block 900, or 10 empty lines without it.
// False with `error` set when the file is there but cannot be read; the
// header is left as it is when there is no such file.
bool readHeaderBeside(const std::filesystem::path& scenario, ProtocolHeader& header,
                      std::string& error);

// The first 10 lines of a text file, each cut to 80 characters, missing ones
// empty; false with `error` set when the file cannot be read.
bool readHeaderFile(const std::filesystem::path& file, ProtocolHeader& header,
                        std::string& error);

} // namespace kesu::sim
