// The cost of reading the resource files at start-up and of drawing a full
// page of text with its menu, the most common redraw of the program.
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/windows.h"

#include "platform/headless.h"
#include "platform/machine.h"

#include <benchmark/benchmark.h>

namespace {

// A text-block file as large as a full one: every page, 21 lines of 33 characters.
std::string FullTextFile() {
    std::string text;
    for (int n : kesu::kTextBlockNumbers) {
        text += "_" + std::string(6 - std::to_string(n).size(), '0') + std::to_string(n) + "\r\n";
        for (int i = 0; i < kesu::kTextBlockLines; ++i)
            text += "Eine Zeile Text mit 33 Zeichen ..\r\n";
    }
    return text;
}

void BM_ReadTextBlocks(benchmark::State& state) {
    const std::string file = FullTextFile();
    for (auto _ : state) {
        kesu::DosTextReader in(file, "KESU.TXT");
        kesu::readTextBlocks(in);
        benchmark::DoNotOptimize(kesu::getTextBlock(3359).count);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadTextBlocks);

void BM_ShowTextBlockAndMenu(benchmark::State& state) {
    platform::HeadlessFrontend frontend({});
    platform::Machine machine(frontend);
    platform::CurrentMachine current(machine);
    kesu::DosTextReader texts(FullTextFile(), "KESU.TXT");
    kesu::readTextBlocks(texts);
    std::string menu = "_000003\r\n";
    for (const char* item : {"Status", "Berichte", "Planen", "Jahr", "Drucken", "Hilfe", "Ende"})
        menu += std::string(item) + "\r\n";
    menu += "\r\n\r\n\r\n";
    kesu::DosTextReader menus(menu, "KESU.MNU");
    kesu::readMenus(menus);
    kesu::InitScreen();
    kesu::DrawFrame();
    for (auto _ : state) {
        kesu::ShowMenu(3);
        kesu::ShowTextBlock(3);
        benchmark::DoNotOptimize(machine.graphics().frame().at(70, 10));
    }
}
BENCHMARK(BM_ShowTextBlockAndMenu);

} // namespace
