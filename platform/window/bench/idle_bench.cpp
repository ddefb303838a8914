// What a program in a window costs while it waits for a key: processor time
// over 10 seconds and the peak memory, with each renderer. Runs the programs
// on a private X server.
#include "platform/frontends.h"
#include "platform/machine.h"
#include "platform/tests/tempdir.h"
#include "platform/window/picture.h"
#include "platform/window/tests/xsupport.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

using namespace std::chrono_literals;

// utime + stime of a process in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The second field is the program's name in parentheses and may itself hold spaces or
    // parentheses, so the split starts after the last ')' and the space behind it. The first word
    // read is therefore field 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string f;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stol(f);
        if (i == 15) stime = std::stol(f);
    }
    // Both fields count clock ticks: with 100 ticks a second, 30 + 20 ticks are 0.5 seconds.
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// VmHWM of a process in MB.
double peakMegabytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Starts the program on its own X server, lets it settle, and takes the processor time before and
// after a 10 second sleep. The title both finds the window and tells whether the data files are
// needed. The results are the two counters; the time the benchmark itself reports is mostly the
// sleeps.
void idleInAWindow(benchmark::State& state, const std::string& program, const char* title,
                   bool accelerated) {
    test::XServer server;
    std::string why;
    if (!server.start(why)) {
        state.SkipWithError(("no X server: " + why).c_str());
        return;
    }
    test::TempDir dir;
    // kesu gets copies of its KESU.* files in the temporary directory, so the run does not work on
    // the originals.
    if (std::string(title) == "kesu")
        for (const auto& e : std::filesystem::directory_iterator(KESU_DATA_DIR))
            if (e.path().filename().string().rfind("KESU.", 0) == 0)
                std::filesystem::copy_file(e.path(),
                                           dir.path() + "/" + e.path().filename().string());
    std::vector<std::string> args{program, "--window"};
    if (accelerated) args.insert(args.end(), {"--window-renderer", "accelerated"});
    // Declared outside the loop because the counters are set after it; a further iteration would
    // overwrite them.
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        test::Child c = test::startChild(args, dir.path(), dir.path() + "/stderr");
        if (!test::findWindow(title, 20s)) {
            state.SkipWithError("the window did not appear");
            test::waitExit(c, 0s);
            return;
        }
        std::this_thread::sleep_for(4s); // past kesu's title page, at the first key wait
        double before = cpuSeconds(c.pid);
        std::this_thread::sleep_for(10s);
        // Percent of one processor: 0.05 seconds used in the 10 are 0.5.
        cpu = (cpuSeconds(c.pid) - before) / 10.0 * 100.0;
        // Read before the SIGTERM, since the figure comes from the running process's entry in
        // /proc.
        peak = peakMegabytes(c.pid);
        kill(c.pid, SIGTERM);
        test::waitExit(c, 5s);
    }
    state.counters["idle_cpu_percent"] = cpu;
    state.counters["peak_MB"] = peak;
}

// One iteration already takes more than 14 seconds, so the count is fixed instead of left to the
// library.
BENCHMARK_CAPTURE(idleInAWindow, morv5_software, MORV5_PROGRAM, "morv5", false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(idleInAWindow, morv5_accelerated, MORV5_PROGRAM, "morv5", true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(idleInAWindow, kesu_software, KESU_PROGRAM, "kesu", false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(idleInAWindow, kesu_accelerated, KESU_PROGRAM, "kesu", true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Drawing the text screen's picture, done once for every change shown.
void drawTextScreen(benchmark::State& state) {
    TextConsole console;
    for (int i = 0; i < kConsoleColumns * kConsoleRows; ++i)
        console.write(static_cast<std::uint8_t>('A' + i % 26));
    Picture p;
    for (auto _ : state) {
        drawTextPicture(console, p);
        // Keeps the compiler from dropping a drawing whose result nobody reads.
        benchmark::DoNotOptimize(p.pixels.data());
    }
}
BENCHMARK(drawTextScreen);

// Showing a changed screen in a 1280 x 960 window: the picture drawn, put
// into the window's format and scaled by the software renderer.
void showChangedScreen(benchmark::State& state) {
    // Declared first so that it is destroyed last, after the machine and the frontend whose window
    // is on it.
    test::XServer server;
    std::string why;
    if (!server.start(why)) {
        state.SkipWithError(("no X server: " + why).c_str());
        return;
    }
    FrontendOptions o;
    // The name by which findWindow looks for the window below.
    o.programName = "bench-window";
    auto frontend = makeWindowFrontend(o, why);
    if (!frontend) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    Machine machine(*frontend);
    machine.present();
    std::optional<test::WindowId> w = test::findWindow("bench-window", 10s);
    if (!w || !test::xdotool("windowsize " + std::to_string(*w) + " 1280 960")) {
        state.SkipWithError("the window did not appear");
        return;
    }
    machine.keyPressed(); // takes the new size
    // The argument picks the screen: 0 is text, 1 is graphics.
    bool graphics = state.range(0) != 0;
    if (graphics) machine.enterGraphics();
    int n = 0;
    for (auto _ : state) {
        // Every round must change the screen, or there would be nothing new to draw. In graphics
        // the pixel moves along row 100, back to column 0 at n = 320, and its colour goes up by
        // one, 3 becoming 0. In text the corner letter differs from the one before: B at n = 1, Z
        // at 25, A again at 26.
        ++n;
        if (graphics)
            machine.graphics().putPixel(n % 320, 100,
                                        (machine.graphics().getPixel(n % 320, 100) + 1) % 4);
        else
            machine.console().put(1, 1, static_cast<std::uint8_t>('A' + n % 26));
        machine.present();
    }
}
BENCHMARK(showChangedScreen)->Arg(0)->Arg(1)->ArgName("graphics")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace platform
