// What a frame costs while the token walks, the way the game walks it: the board opened through the
// screen stack on a generated level, moves started as a swipe would start them, and every frame of the
// walk stepped with its tweens, fills, trail, markers and drawing (software, headless, 720 x 1280).
// Reports the median and 95th percentile of the frames' CPU time and the median's ratio to the 10 x 10
// board measured first in the same run. Beside the generated boards, the largest packaged board of each
// design at 1080 x 1920, the size the walking scripts of the tests play them at.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Constants.h"
#include "base/localisation/LocaleManager.h"
#include "board/level/LevelWriter.h"
#include "board/scene/Gameplay.h"
#include "board/solver/LevelGeneration.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "play/follow/CorridorFollower.h"
#include "profile/UserProfile.h"
#include "startup/GameSetup.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

// The game screen in a small main scene, as the play tests build it, drawn in software.
struct WalkStage {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Renderer> renderer;
    game::Gameplay* board = nullptr;

    WalkStage(const std::string& levelText, int width, int height) {
        const fs::path data = fs::temp_directory_path() / "corridors-bench-walk";
        fs::remove_all(data);
        fs::create_directories(data);
        engine::Paths::SetDataFolder(data);
        engine::Random::InitState(12345);
        engine::Prefs::Reload();
        // A player past the first-play helps, so every move is a plain walk.
        for (const char* key : {"SquareMazeHelpDone", "HexaMazeHelpDone"}) engine::Prefs::SetInt(key, 3);
        engine::Prefs::SetInt("HintPowerHelpDone", 1);
        engine::Prefs::SetInt("DragDoneInGameplay", 1);
        engine::Audio::UseSilent();
        runtime = std::make_unique<engine::Runtime>();
        engine::Screen::SetSize(width, height);
        renderer = engine::CreateSoftwareRenderer({width, height});
        engine::Renderer::SetMain(renderer.get());
        game::Constants::ResetToDefaults();
        game::InputController::ResetGate();
        game::Gameplay::ResetStatics();
        game::GameSetup::RegisterAll();

        GameObject& canvas = GameObject::Create("Canvas");
        engine::EnsureRectTransform(canvas);
        canvas.AddComponent<engine::Canvas>();
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {640, 1136};
        scaler.matchWidthOrHeight = 1;
        auto& stack = GameObject::Create("StackManager").AddComponent<game::StackManager>();
        stack.UICanvas = &canvas;
        game::InputController::Instance();
        game::LocaleManager::Instance();
        GameObject::Create("UserProfile").AddComponent<game::UserProfile>();
        runtime->StepFrames(1);

        if (levelText.empty()) return;
        const fs::path file = data / "Walk.xml";
        std::ofstream(file) << levelText;
        game::Gameplay::levelFileOverride = file;
        GameObject* screen = game::StackManager::Instance()->SpawnUIScreen("Gameplay");
        if (screen) board = screen->GetComponent<game::Gameplay>();
        // The drawing, the intro and the token's appearance.
        runtime->Advance(3.0);
    }
    ~WalkStage() {
        game::Gameplay::levelFileOverride.reset();
        runtime->Shutdown();
        engine::Renderer::SetMain(nullptr);
        renderer.reset();
        runtime.reset();
        engine::Screen::Reset();
        game::InputController::ResetGate();
    }

    // A swipe in a direction the token can go, never onto the end cell, so the walk goes on for ever.
    bool StartMove(engine::RandomSource& random) {
        game::Gameplay& g = *board;
        if (!g.move.isTouchBoard || !g.move.MovePath.empty()) return false;
        const game::CorridorFollower follower(g.board);
        std::vector<game::Direction> ways;
        for (game::Side s : game::kAllSides) {
            const game::Direction d = game::DirectionOfSide(s);
            game::GridPos at = g.board.currentSelectedPos;
            std::vector<game::Cell*> path;
            follower.GetMovePath(d, at, path, false);
            const bool reachesEnd = std::any_of(path.begin(), path.end(), [&](const game::Cell* c) {
                return c->gridPos == g.board.lastEndPoint;
            });
            if (!path.empty() && !reachesEnd) ways.push_back(d);
        }
        if (ways.empty()) return false;
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(ways.size())));
        g.OnEndDragCoroutine(engine::Vector3::zero(), ways[pick]);
        return true;
    }
};

double g_medianOf10x10 = 0;

std::string GeneratedLevel(game::BoardDesign design, int side) {
    auto level = game::GenerateFullLevel(design, side, side, 7);
    return level ? game::WriteLevelFile(*level) : std::string();
}

// A level file as the game ships it, from the generated assets folder.
std::string PackagedLevel(const char* relative) {
    std::ifstream in(engine::Paths::GeneratedAssetsFolder() / relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Walk(benchmark::State& state, const std::string& levelText, bool reference, int width = 720,
          int height = 1280) {
    WalkStage stage(levelText, width, height);
    if (!stage.board) {
        state.SkipWithError("the board did not open");
        return;
    }
    engine::RandomSource random(3);
    std::vector<double> frames;  // only the frames in which the token walks
    int moves = 0;
    const engine::UiSystem& ui = engine::UiSystem::Get();
    const int drawnBefore = ui.drawnFrames(), partialBefore = ui.partialFrames();
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        bool walking = !stage.board->move.MovePath.empty();
        if (stage.StartMove(random)) {
            ++moves;
            walking = true;
        }
        stage.runtime->Frame(1.0 / 60);
        stage.renderer->Present();
        const double spent = ThreadCpuMs() - start;
        if (walking) frames.push_back(spent);
        state.SetIterationTime(spent / 1e3);
    }
    const double median = Percentile(frames, 0.5);
    if (reference) g_medianOf10x10 = median;
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = Percentile(frames, 0.95);
    state.counters["max_ms"] = Percentile(frames, 1.0);
    state.counters["moves"] = moves;
    // Frames whose picture was drawn whole rather than only where it changed.
    state.counters["whole_redraws"] = (ui.drawnFrames() - drawnBefore) - (ui.partialFrames() - partialBefore);
    state.counters["walking_frames"] = static_cast<double>(frames.size());
    if (g_medianOf10x10 > 0) state.counters["ratio_to_10x10"] = median / g_medianOf10x10;
    state.SetLabel(std::to_string(stage.board->board.CellCount()) + " cells");
}

void BM_TokenWalkSquare10x10(benchmark::State& state) {
    Walk(state, GeneratedLevel(game::BoardDesign::Square, 10), true);
}
void BM_TokenWalkSquare70x70(benchmark::State& state) {
    Walk(state, GeneratedLevel(game::BoardDesign::Square, 70), false);
}
void BM_TokenWalkSquare100x100(benchmark::State& state) {
    Walk(state, GeneratedLevel(game::BoardDesign::Square, 100), false);
}
void BM_TokenWalkHexa100x100(benchmark::State& state) {
    Walk(state, GeneratedLevel(game::BoardDesign::Hexa, 100), false);
}
void BM_TokenWalkTriangle100x100(benchmark::State& state) {
    Walk(state, GeneratedLevel(game::BoardDesign::Triangle, 100), false);
}

// The largest packaged boards of the four designs, at the walking scripts' 1080 x 1920.
void BM_TokenWalkPackagedSquare(benchmark::State& state) {
    Walk(state, PackagedLevel("Levels/Level-200-h.xml"), false, 1080, 1920);
}
void BM_TokenWalkPackagedHexa(benchmark::State& state) {
    Walk(state, PackagedLevel("Levels/Level-197.xml"), false, 1080, 1920);
}
void BM_TokenWalkPackagedTriangle(benchmark::State& state) {
    Walk(state, PackagedLevel("Levels/Level-170-h.xml"), false, 1080, 1920);
}
void BM_TokenWalkPackagedCircle(benchmark::State& state) {
    Walk(state, PackagedLevel("Levels/Level-155.xml"), false, 1080, 1920);
}

constexpr int kFrames = 600;  // ten seconds of play
BENCHMARK(BM_TokenWalkSquare10x10)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenWalkSquare70x70)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenWalkSquare100x100)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenWalkHexa100x100)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenWalkTriangle100x100)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenWalkPackagedSquare)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenWalkPackagedHexa)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenWalkPackagedTriangle)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenWalkPackagedCircle)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
