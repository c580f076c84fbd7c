// Resident memory of the game at its main menu, in a window at 540 x 960 and 1080 x 1920 (under a display,
// such as Xvfb) and headless at the same sizes, for what the window keeps beyond drawing in memory. Each
// figure comes from a fresh process, so one size's memory does not stay in the next one's; the goal is
// reported beside it.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "returning_player.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Backends.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "menus/MainMenu.h"
#include "startup/GameSetup.h"

namespace {

using namespace engine;

constexpr double kGoalMegabytes = 100;

// VmRSS of this process, in megabytes (0 when it cannot be read).
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

// Starts the game, lets the menu open and its animations play out, and measures. Runs in the child.
double MenuResidentMegabytes(int width, int height, bool window) {
    Runtime runtime;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Renderer> software;
    Renderer* renderer = nullptr;
    if (window) {
        platform = SdlPlatform::Open({.headless = false, .width = width, .height = height});
        if (!platform) return -1;
        renderer = platform->renderer();
    } else {
        Screen::SetSize(width, height);
        software = CreateSoftwareRenderer({width, height});
        renderer = software.get();
    }
    Renderer::SetMain(renderer);
    const auto data =
        std::filesystem::temp_directory_path() / ("corridors-bench-memory-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    Paths::SetDataFolder(data);
    bench::ConsentGivenEarlier();
    game::GameSetup::Start();
    const auto frame = [&] {
        if (platform) platform->PumpEvents();
        runtime.Frame(1.0 / 60);
        if (platform) {
            platform->Present();
        } else {
            renderer->Present();
        }
    };
    for (int i = 0; i < 900 && !game::MainMenu::Instance(); ++i) frame();
    const bool opened = game::MainMenu::Instance() != nullptr;
    for (int i = 0; i < 240; ++i) frame();
    const double megabytes = opened ? ResidentMegabytes() : -2;
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return megabytes;
}

void Measure(benchmark::State& state, bool window) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    if (window && !Platform::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    double megabytes = 0;
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            const double measured = MenuResidentMegabytes(width, height, window);
            const ssize_t written = write(pipeEnds[1], &measured, sizeof measured);
            _exit(written == sizeof measured ? 0 : 1);
        }
        close(pipeEnds[1]);
        double measured = -3;
        if (child < 0 || read(pipeEnds[0], &measured, sizeof measured) != sizeof measured) measured = -3;
        close(pipeEnds[0]);
        if (child > 0) waitpid(child, nullptr, 0);
        megabytes = measured;
    }
    if (megabytes < 0) {
        state.SkipWithError(megabytes == -1 ? "no window" : "the main menu did not open");
        return;
    }
    state.counters["resident_MB"] = megabytes;
    state.counters["goal_MB"] = kGoalMegabytes;
    state.counters["under_goal"] = megabytes < kGoalMegabytes ? 1 : 0;
}

void BM_MainMenuResidentMemoryInAWindow(benchmark::State& state) {
    Measure(state, true);
}
void BM_MainMenuResidentMemoryHeadless(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_MainMenuResidentMemoryInAWindow)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuResidentMemoryHeadless)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
