// The game's own work from its start to the main menu, in a window when a display is there (headless
// otherwise; the label says which) at 720 x 1280: a fresh process that makes the platform, sets the game
// up and steps the loading scene until the main menu shows with the loading screen gone. The loading scene
// paces itself by timers; the frames are stepped at 60 Hz without sleeping and only CPU time counts.
// own_work_s (goal: under 0.1 s) sets the timers aside: the setup, the frames that did loading work and one
// plain frame, without the plain frames that only wait, and without making the window (window_s: the
// system's and the drawing driver's work). Beside it, the game thread's whole CPU time to the menu and the
// whole process's (a window's drawing driver may run threads of its own).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "returning_player.h"

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "menus/MainMenu.h"
#include "startup/GameSetup.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoalSeconds = 0.1;
constexpr const char* kChildFlag = "--start-child";

bool MenuShown() {
    const game::MainMenu* menu = game::MainMenu::Instance();
    return menu != nullptr && menu->gameObject().activeInHierarchy() &&
           engine::GameObject::Find("LoadingCanvas") == nullptr;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Writes "frames headless threadSeconds ownWorkSeconds windowSeconds" to the report file.
int RunChild(const fs::path& data, const fs::path& report) {
    engine::Paths::SetDataFolder(data);
    bench::ConsentGivenEarlier();
    engine::Audio::UseSilent();
    engine::PlatformOptions options;
    options.width = 720;
    options.height = 1280;
    const double before = ThreadCpuSeconds();
    auto platform = engine::Platform::Create(options);
    const double window = ThreadCpuSeconds() - before;
    engine::Runtime runtime;
    engine::Renderer::SetMain(platform->renderer());
    engine::UiSystem::Get();
    game::GameSetup::Start();
    const double setup = ThreadCpuSeconds() - window;
    std::vector<double> frames;
    // The frame that first shows the menu bare is part of the wait.
    for (bool last = false; frames.size() < 1200 && !last;) {
        last = MenuShown();
        const double start = ThreadCpuSeconds();
        platform->PumpEvents();
        runtime.Frame(1.0 / 60);
        platform->Present();
        frames.push_back(ThreadCpuSeconds() - start);
    }
    if (!MenuShown()) return 1;
    // Frames that only pace the bar while a timer runs cost about the same each; those beyond twice the
    // median did the loading work, and count whole. One plain frame counts for the menu's first showing.
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double plain = sorted[sorted.size() / 2];
    double own = setup + plain;
    for (double f : frames) {
        if (f > 2 * plain) own += f;
    }
    if (FILE* out = std::fopen(report.c_str(), "w")) {
        std::fprintf(out, "%zu %d %.6f %.6f %.6f\n", frames.size(), platform->headless() ? 1 : 0,
                     ThreadCpuSeconds(), own, window);
        std::fclose(out);
    }
    // Gone at once: tearing the game down is not part of its start.
    std::fflush(nullptr);
    _exit(0);
}

void BM_StartToMainMenu(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / ("corridors-bench-start-" + std::to_string(getpid()));
    const fs::path report = data.string() + ".txt";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        fs::create_directories(data);
        fs::remove(report);
        state.ResumeTiming();
        const auto usage = bench::RunSelf({kChildFlag, data.string(), report.string()});
        state.PauseTiming();
        int frames = 0;
        int headless = 0;
        double thread = 0;
        double own = 0;
        double window = 0;
        FILE* in = std::fopen(report.c_str(), "r");
        const bool read = in != nullptr && std::fscanf(in, "%d %d %lf %lf %lf", &frames, &headless, &thread,
                                                       &own, &window) == 5;
        if (in) std::fclose(in);
        if (!usage || !read) {
            state.SkipWithError("the game did not reach its main menu");
            return;
        }
        state.counters["own_work_s"] = own;
        state.counters["game_thread_s"] = thread;
        state.counters["window_s"] = window;
        state.counters["process_cpu_s"] = bench::CpuSeconds(*usage);
        state.counters["frames"] = frames;
        state.counters["goal_s"] = kGoalSeconds;
        state.counters["ratio_to_goal"] = own / kGoalSeconds;
        state.SetLabel(headless ? "headless" : "window");
        state.ResumeTiming();
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    fs::remove(report, ignored);
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == kChildFlag) return RunChild(argv[2], argv[3]);
    bench::RememberSelf(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
