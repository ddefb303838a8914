#pragma once
// A tree that breaks the naming rule twice, beside names it allows.
namespace kesu {

class Machine {};
struct Graphics {};
enum class Weather { Rain, Drought };

Machine& machine();                   // an accessor named for its type
Graphics& graphics(Machine& machine); // a parameter named for its type
void runYear();
void RunYear();                       // differs from runYear in case alone
constexpr int yearCount = 10;         // a constant not named kName

struct Frontend {};
struct HeadlessFrontend : Frontend {};
void play(HeadlessFrontend& frontend); // named for its type's last word

} // namespace kesu
