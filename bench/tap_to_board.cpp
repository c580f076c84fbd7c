// From a level-list tap to the finished board on screen, at 540 x 960 drawn in software: the player's
// wait, as a 60 Hz display shows it. Each frame lasts a sixtieth of a second or as long as the game takes to
// make and draw it, whichever is longer; the wait ends with the first frame that shows the board with all
// its pictures and no opaque cover over it. The figure is the counter tapToBoardSeconds (the median of the
// runs); the benchmark's own time is what the game's work in those frames cost.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "returning_player.h"

#include "board/scene/Gameplay.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/RawImage.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "menus/episode/EpisodeScreen.h"
#include "profile/UserProfile.h"
#include "startup/GameSetup.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;

struct TapStage {
    Runtime runtime;
    std::unique_ptr<Renderer> renderer;

    TapStage() {
        Screen::SetSize(540, 960);
        renderer = CreateSoftwareRenderer({540, 960});
        Renderer::SetMain(renderer.get());
        const auto data = std::filesystem::temp_directory_path() / "corridors-bench-tap-to-board";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Paths::SetDataFolder(data);
        // Each run is a player's first session: what an earlier run of this process left in the settings
        // (its session count, a daily reward due) would open popups over the episode screen.
        Prefs::DeleteAll();
        bench::ConsentGivenEarlier();
        game::GameSetup::Start();
        for (int i = 0; i < 900 && !game::MainMenu::Instance(); ++i) Draw();
        for (int i = 0; i < 240; ++i) Draw();
        game::UserProfile::Instance()->gameMode = game::GameModes::ClassicMode;
        game::StackManager::Instance()->SpawnUIScreen("EpisodeScreen", false, true);
        for (int i = 0; i < 120; ++i) Draw();
    }
    ~TapStage() {
        Renderer::SetMain(nullptr);
        runtime.Shutdown();
    }
    // One frame made and drawn; what it costs in real time.
    double Draw() {
        const auto start = std::chrono::steady_clock::now();
        runtime.Frame(kFrame);
        if (renderer) renderer->Present();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

bool Shown(const Handle<RawImage>& image) {
    return image && image->gameObject().activeInHierarchy();
}

// The board is seen finished: every pass has its picture up, and no cover that draws lies over it.
bool BoardSeenFinished() {
    game::Gameplay* board = game::Gameplay::Instance();
    if (board == nullptr || !Shown(board->BoardImage) || !Shown(board->BoardImageBG)) return false;
    GameObject* overlay = game::UserProfile::Instance()->CommonLoadingScreen.get();
    if (overlay == nullptr || !overlay->activeInHierarchy() || overlay->GetComponent<Canvas>() == nullptr)
        return true;
    const GameObject* cover = overlay->FindChild("cover");
    return cover == nullptr || !cover->activeInHierarchy();
}

void BM_TapToBoardClassicLevel1(benchmark::State& state) {
    double waited = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<TapStage>();
        GameObject* slot = GameObject::Find("1");
        if (slot == nullptr || slot->GetComponent<RectTransform>() == nullptr) {
            state.SkipWithError("no level slot 1 on the episode screen");
            return;
        }
        state.ResumeTiming();
        EventSystem::Get().InjectClick(slot->GetComponent<RectTransform>()->worldRect().center());
        waited = 0;
        int frames = 0;
        while (frames < 600) {
            waited += std::max(kFrame, stage->Draw());
            ++frames;
            if (BoardSeenFinished()) break;
        }
        state.PauseTiming();
        if (frames >= 600) {
            state.SkipWithError("the board did not show within ten seconds");
            return;
        }
        state.counters["tapToBoardSeconds"] = waited;
        state.counters["frames"] = frames;
        stage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TapToBoardClassicLevel1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
