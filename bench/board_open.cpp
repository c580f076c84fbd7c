// Opening a big board the way the game opens a level file: the game started as it starts (loading scene,
// main scene, main menu), then the board's screen spawned over the menu on that file, drawn in software,
// headless, at 720 x 1280. Two figures per board:
// - the longest frame's CPU time from the spawn until the board takes the player's touch (goal: under
//   50 ms), with its ratio to the goal;
// - the game's peak memory with that board open, measured in a fresh process so that nothing the other
//   benchmarks left behind counts (goal: under 150 MB), beside the same game with a 10 x 10 board.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "child_process.h"
#include "returning_player.h"

#include "board/level/LevelWriter.h"
#include "board/scene/Gameplay.h"
#include "board/solver/LevelGeneration.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/RawImage.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "profile/UserProfile.h"
#include "startup/GameSetup.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
constexpr double kOpenFrameGoalMs = 50;
constexpr double kPeakMemoryGoalMb = 150;
constexpr int kOpenFrames = 180;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The game at its main menu, ready to open a level file.
struct OpenStage {
    engine::Runtime runtime;
    std::unique_ptr<engine::Renderer> renderer;
    fs::path data;

    OpenStage() {
        engine::Screen::SetSize(720, 1280);
        renderer = engine::CreateSoftwareRenderer({720, 1280});
        engine::Renderer::SetMain(renderer.get());
        data = fs::temp_directory_path() / ("corridors-bench-open-" + std::to_string(getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        engine::Paths::SetDataFolder(data);
        engine::Audio::UseSilent();
        bench::ConsentGivenEarlier();
        // A player past the first-play helps, so the board opens without a tutorial over it.
        for (const char* key : {"SquareMazeHelpDone", "HexaMazeHelpDone"}) engine::Prefs::SetInt(key, 3);
        engine::Prefs::SetInt("HintPowerHelpDone", 1);
        engine::Prefs::SetInt("DragDoneInGameplay", 1);
        game::GameSetup::Start();
        for (int i = 0; i < 900 && !game::MainMenu::Instance(); ++i) Draw();
        for (int i = 0; i < 240; ++i) Draw();
    }
    ~OpenStage() {
        game::Gameplay::levelFileOverride.reset();
        engine::Renderer::SetMain(nullptr);
        runtime.Shutdown();
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }
    void Draw() {
        runtime.Frame(kFrame);
        renderer->Present();
    }
    bool AtMenu() const { return game::MainMenu::Instance() != nullptr; }

    // Writes a generated level and spawns the board's screen on it, as a level launch does.
    bool Open(game::BoardDesign design, int side) {
        auto level = game::GenerateFullLevel(design, side, side, 7);
        if (!level) return false;
        const fs::path file = data / "Open.xml";
        std::ofstream(file) << game::WriteLevelFile(*level);
        game::Gameplay::levelFileOverride = file;
        if (game::UserProfile* profile = game::UserProfile::Instance())
            profile->gameMode = game::GameModes::ClassicMode;
        return game::StackManager::Instance()->SpawnUIScreen("Gameplay") != nullptr;
    }
    // The board drawn with its pictures up and taking the player's touch.
    static bool Ready() {
        const game::Gameplay* board = game::Gameplay::Instance();
        const auto shown = [](const engine::Handle<engine::RawImage>& image) {
            return image && image->gameObject().activeInHierarchy();
        };
        return board != nullptr && board->move.isTouchBoard && shown(board->BoardImage) &&
               shown(board->BoardImageBG);
    }
};

void LongestOpenFrame(benchmark::State& state, game::BoardDesign design, int side) {
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<OpenStage>();
        if (!stage->AtMenu()) {
            state.SkipWithError("the main menu did not show");
            return;
        }
        state.ResumeTiming();
        // The spawn runs inside the tap's frame in the game, so it counts with the first frame.
        double start = ThreadCpuMs();
        if (!stage->Open(design, side)) {
            state.SkipWithError("the board's screen did not spawn");
            return;
        }
        double longest = 0;
        int longestAt = 0;
        int frames = 0;
        // The intro and the token's appearance go on after the first touchable frame: three seconds at least.
        for (; frames < 600 && (frames < kOpenFrames || !OpenStage::Ready()); ++frames) {
            stage->Draw();
            const double now = ThreadCpuMs();
            if (now - start > longest) {
                longest = now - start;
                longestAt = frames;
            }
            start = ThreadCpuMs();
        }
        state.PauseTiming();
        if (!OpenStage::Ready()) state.SkipWithError("the board did not take touches within ten seconds");
        state.counters["longest_frame_ms"] = longest;
        state.counters["longest_at_frame"] = longestAt;
        state.counters["frames"] = frames;
        state.counters["goal_ms"] = kOpenFrameGoalMs;
        state.counters["ratio_to_goal"] = longest / kOpenFrameGoalMs;
        stage.reset();
        state.ResumeTiming();
    }
}

void BM_OpenSquare70x70(benchmark::State& state) {
    LongestOpenFrame(state, game::BoardDesign::Square, 70);
}
void BM_OpenSquare100x100(benchmark::State& state) {
    LongestOpenFrame(state, game::BoardDesign::Square, 100);
}
void BM_OpenHexa100x100(benchmark::State& state) {
    LongestOpenFrame(state, game::BoardDesign::Hexa, 100);
}

BENCHMARK(BM_OpenSquare70x70)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_OpenSquare100x100)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_OpenHexa100x100)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The child: the game with the board open and played on for two seconds, then gone.
constexpr const char* kChildFlag = "--open-board-child";

int RunChild(int design, int side, const char* report) {
    {
        OpenStage stage;
        if (!stage.AtMenu()) return 3;
        if (!stage.Open(static_cast<game::BoardDesign>(design), side)) return 4;
        for (int i = 0; i < 600 && !OpenStage::Ready(); ++i) stage.Draw();
        if (!OpenStage::Ready()) return 5;
        for (int i = 0; i < 120; ++i) stage.Draw();
    }
    std::ofstream(report) << bench::OwnPeakMb() << "\n";
    return 0;
}

// Peak resident memory of a fresh game process that opened the board, in MB; negative when it failed.
double ChildPeakMb(int design, int side) {
    const fs::path report = fs::temp_directory_path() / ("corridors-bench-peak-" + std::to_string(getpid()));
    fs::remove(report);
    const auto usage =
        bench::RunSelf({kChildFlag, std::to_string(design), std::to_string(side), report.string()});
    double peak = -1;
    if (usage) std::ifstream(report) >> peak;
    std::error_code ignored;
    fs::remove(report, ignored);
    return peak;
}

double g_peakOf10x10 = 0;

void PeakMemory(benchmark::State& state, game::BoardDesign design, int side) {
    double peak = 0;
    for (auto _ : state) peak = ChildPeakMb(static_cast<int>(design), side);
    if (peak < 0) {
        state.SkipWithError("the game process did not open the board");
        return;
    }
    if (side == 10) g_peakOf10x10 = peak;
    state.counters["peak_mb"] = peak;
    state.counters["goal_mb"] = kPeakMemoryGoalMb;
    state.counters["ratio_to_goal"] = peak / kPeakMemoryGoalMb;
    if (g_peakOf10x10 > 0) state.counters["over_10x10_mb"] = peak - g_peakOf10x10;
}

void BM_PeakMemorySquare10x10(benchmark::State& state) {
    PeakMemory(state, game::BoardDesign::Square, 10);
}
void BM_PeakMemorySquare100x100(benchmark::State& state) {
    PeakMemory(state, game::BoardDesign::Square, 100);
}
void BM_PeakMemoryHexa100x100(benchmark::State& state) {
    PeakMemory(state, game::BoardDesign::Hexa, 100);
}

BENCHMARK(BM_PeakMemorySquare10x10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakMemorySquare100x100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakMemoryHexa100x100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Its own main: the same program is the measured game process when started with the child flag.
int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == kChildFlag)
        return RunChild(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    bench::RememberSelf(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
