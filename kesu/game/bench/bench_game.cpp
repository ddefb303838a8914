// The shell's screens that every year draws: the status screen and the saved-game list.
#include "../tests/shell_bench.h"

#include "kesu/game/saved_game_list.h"
#include "kesu/game/clock_time.h"
#include "kesu/game/year_menu.h"
#include "kesu/model/scenario.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

namespace {

// Year and its text are set by hand after loadScenario, which would otherwise decide both; setup
// stays outside the timed loop.
void BM_ShowStatus(benchmark::State& st) {
    kesu::test::ShellBench bench("");
    kesu::loadScenario(kesu::currentVillage());
    kesu::currentVillage().year = 5;
    kesu::currentVillage().yearText = "  5";
    for (auto _ : st)
        kesu::ShowStatus();
}
BENCHMARK(BM_ShowStatus);

// Forty empty files, G01.SPL to G40.SPL, are enough because the list goes by file name alone. With
// 38 places on the screen, both columns fill and two names are left undrawn.
void BM_ListSavedGames(benchmark::State& st) {
    kesu::test::ShellBench bench("");
    for (int i = 1; i <= 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "G%02d.SPL", i);
        std::ofstream{name};
    }
    for (auto _ : st)
        kesu::ListSavedGames();
}
BENCHMARK(BM_ListSavedGames);

} // namespace
