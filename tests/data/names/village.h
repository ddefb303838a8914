#pragma once
// A tree that breaks the naming rule three times, beside names it allows.
namespace kesu {

class Machine {};
struct Graphics {};
enum class Weather { Rain, Drought };
struct Day {
    bool drought; // beside Weather::Drought of its own file
};

Machine& machine();                   // an accessor named for its type
Graphics& graphics(Machine& machine); // a parameter named for its type
void runYear();
void RunYear();                       // differs from runYear in case alone
constexpr int yearCount = 10;         // a constant not named kName

struct Frontend {};
struct HeadlessFrontend : Frontend {};
void play(HeadlessFrontend& frontend); // named for its type's last word
using M = Machine;
void start(Machine& m); // named for the alias of its type

} // namespace kesu
