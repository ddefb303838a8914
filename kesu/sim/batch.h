#pragma once
// kesu-sim's games: a new game started as the shell starts one, the plan's
// years, and the protocol and saved game written as the shell writes them.
#include "kesu/files/protocol_file.h"
#include "kesu/model/random.h"
#include "kesu/sim/plan.h"

#include <filesystem>
#include <string>

namespace kesu::sim {

struct GameSettings {
    std::filesystem::path scenario;
    TimeOfDay clock;
    Plan plan;
    int years = 0;
    std::string name;
    std::filesystem::path out;
    ProtocolHeader header;
};

// Plays one game and writes out/NAME.pkl and out/NAME.spl. Returns the years
// run after the first one; `error` is set when a file could not be written.
int playGame(const GameSettings& settings, std::string& error);

// K games of N years from the scenario, without files; the years run in all.
long long benchGames(const std::filesystem::path& scenario, int years, int games);

// The first 10 lines of a text file, each cut to 80 characters, missing ones
// empty; false with `error` set when the file cannot be read.
bool readProtocolHeader(const std::filesystem::path& file, ProtocolHeader& header,
                        std::string& error);

// "HH:MM:SS.hh".
bool parseClock(std::string_view text, TimeOfDay& time);

} // namespace kesu::sim
