// The episode screen of a mode with 300 levels unlocked at 1080 x 1920: what opening it costs, and a
// frame of scrolling through it. The game's own work (building, layout, the frame's updates) is measured
// without a renderer, since a window draws on the graphics card; the software-drawn scroll frame is
// there for comparison with the other software figures. Each figure comes twice, with slots only in the
// episodes near the view (as the game does) and with every episode's slots made at once.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "returning_player.h"

#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "menus/episode/EpisodeScreen.h"
#include "profile/UserProfile.h"
#include "startup/GameSetup.h"

namespace {

using namespace engine;

constexpr int kLevels = 300;

struct EpisodeStage {
    Runtime runtime;
    std::unique_ptr<Renderer> renderer;

    explicit EpisodeStage(bool draw) {
        Screen::SetSize(1080, 1920);
        if (draw) renderer = CreateSoftwareRenderer({1080, 1920});
        Renderer::SetMain(renderer.get());
        const auto data = std::filesystem::temp_directory_path() / "corridors-bench-episode";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Paths::SetDataFolder(data);
        bench::ConsentGivenEarlier();
        game::GameSetup::Start();
        for (int i = 0; i < 900 && !game::MainMenu::Instance(); ++i) runtime.Frame(1.0 / 60);
        for (int i = 0; i < 240; ++i) Draw();
        game::UserProfile* profile = game::UserProfile::Instance();
        profile->gameMode = game::GameModes::ClassicMode;
        profile->SetTotalLevelsInMode(kLevels, game::GameModes::ClassicMode);
        profile->SetLastUnlockLevel(kLevels, game::GameModes::ClassicMode);
    }
    ~EpisodeStage() {
        game::EpisodeScreen::fillEveryEpisode = false;
        Renderer::SetMain(nullptr);
        runtime.Shutdown();
    }
    void Draw() {
        runtime.Frame(1.0 / 60);
        if (renderer) renderer->Present();
    }
    void Open() {
        game::StackManager::Instance()->SpawnUIScreen("EpisodeScreen", false, true);
        Draw();
    }
    void Close() {
        game::StackManager::Instance()->OnBackButtonPressed(true);
        for (int i = 0; i < 30; ++i) Draw();
    }
};

// From the tap that opens the screen to its first drawn frame.
void Opening(benchmark::State& state, bool everyEpisode) {
    EpisodeStage stage(false);
    game::EpisodeScreen::fillEveryEpisode = everyEpisode;
    for (auto _ : state) {
        stage.Open();
        state.PauseTiming();
        if (!game::EpisodeScreen::Instance()) state.SkipWithError("the episode screen did not open");
        stage.Close();
        state.ResumeTiming();
    }
}
void BM_EpisodeScreenOpen300Levels(benchmark::State& state) {
    Opening(state, false);
}
void BM_EpisodeScreenOpen300LevelsEveryEpisodeMade(benchmark::State& state) {
    Opening(state, true);
}
BENCHMARK(BM_EpisodeScreenOpen300Levels)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EpisodeScreenOpen300LevelsEveryEpisodeMade)->Unit(benchmark::kMillisecond)->Iterations(5);

// The content moves 40 units a frame, as a steady drag would, down from the current level to level 1
// and back.
void Scrolling(benchmark::State& state, bool everyEpisode, bool draw = false) {
    EpisodeStage stage(draw);
    game::EpisodeScreen::fillEveryEpisode = everyEpisode;
    stage.Open();
    for (int i = 0; i < 30; ++i) stage.Draw();
    game::EpisodeScreen* screen = game::EpisodeScreen::Instance();
    if (!screen) {
        state.SkipWithError("the episode screen did not open");
        return;
    }
    RectTransform& content = *screen->container;
    const float top = content.anchoredPosition().y;
    float step = 40;
    for (auto _ : state) {
        Vector2 at = content.anchoredPosition();
        at.y += step;
        if (at.y > 0 || at.y < top) step = -step;
        content.SetAnchoredPosition(at);
        stage.Draw();
    }
    state.counters["episodesDrawn"] = screen->FilledEpisodeCount(false);
}
void BM_EpisodeScreenScrollFrame300Levels(benchmark::State& state) {
    Scrolling(state, false);
}
void BM_EpisodeScreenScrollFrame300LevelsEveryEpisodeMade(benchmark::State& state) {
    Scrolling(state, true);
}
void BM_EpisodeScreenScrollFrame300LevelsSoftwareDrawn(benchmark::State& state) {
    Scrolling(state, false, true);
}
BENCHMARK(BM_EpisodeScreenScrollFrame300Levels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EpisodeScreenScrollFrame300LevelsEveryEpisodeMade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EpisodeScreenScrollFrame300LevelsSoftwareDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
