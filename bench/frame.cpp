// What the engine costs per frame as scenes grow: a scene at rest of 100 and 10 000 objects, a 70 x 70 board
// with its token moving (without drawing, and drawn in software at 1080 x 1920), a scrolling list of 200
// labels, and the main menu at 1080 x 1920 idle and with a label changing. The same file builds against
// the engine before these changes, for figures side by side.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "returning_player.h"

#include "board/scene/CellTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "startup/GameSetup.h"

namespace {

using namespace engine;

// A screen, its renderer (or none) and the runtime, torn down in the right order.
struct Stage {
    Runtime runtime;
    std::unique_ptr<Renderer> renderer;

    Stage(int width, int height, bool draw) {
        Screen::SetSize(width, height);
        if (draw) renderer = CreateSoftwareRenderer({width, height});
        Renderer::SetMain(renderer.get());
    }
    ~Stage() {
        Renderer::SetMain(nullptr);
        runtime.Shutdown();
    }
};

// Redraw the whole screen on every changed frame (the engine before it drew changed parts only). Builds
// of the engine without the switch draw whole screens anyway.
template <class U>
auto SetWholeScreen(U& ui, bool whole, int) -> decltype(ui.drawChangedPartsOnly, void()) {
    ui.drawChangedPartsOnly = !whole;
}
template <class U>
void SetWholeScreen(U&, bool, long) {}
void SetWholeScreenRedraw(bool whole) {
    SetWholeScreen(UiSystem::Get(), whole, 0);
}

GameObject& MakeCanvas(Vector2 reference) {
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.referenceResolution = reference;
    return root;
}

// `count` small images in rows under one canvas, none of them moving.
void BM_SceneAtRest(benchmark::State& state) {
    Stage stage(540, 960, true);
    GameObject& canvas = MakeCanvas({540, 960});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& item = GameObject::Create("Item", &canvas);
        auto& rt = item.AddComponent<RectTransform>();
        rt.SetSizeDelta({4, 4});
        rt.SetAnchoredPosition(
            {static_cast<float>(i % 100) * 5 - 250, static_cast<float>(i / 100) * 5 - 250});
        item.AddComponent<Image>().color = Color(0.2f, 0.4f, 0.8f, 1);
    }
    stage.runtime.StepFrames(3);
    for (auto _ : state) {
        stage.runtime.Frame(1.0 / 60);
        stage.renderer->Present();
    }
    state.counters["objects"] = count;
}
BENCHMARK(BM_SceneAtRest)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A square board of 70 x 70 cells from the game's own cell template (a floor and four walls each) with a
// token that moves a little every frame.
void BoardFrame(benchmark::State& state, bool draw, bool wholeScreen = false) {
    Stage stage(1080, 1920, draw);
    SetWholeScreenRedraw(wholeScreen);
    game::RegisterCellTemplates();
    GameObject& canvas = MakeCanvas({1080, 1920});
    constexpr int kSide = 70;
    constexpr float kCell = 208;
    GameObject& board = GameObject::Create("Board", &canvas);
    auto& boardRect = board.AddComponent<RectTransform>();
    boardRect.SetSizeDelta({kSide * kCell, kSide * kCell});
    board.transform().localScale = Vector3{1000.0f / (kSide * kCell), 1000.0f / (kSide * kCell), 1};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            GameObject* cell = Templates::Instantiate("cellPrefab", &board);
            auto* rt = dynamic_cast<RectTransform*>(&cell->transform());
            rt->SetAnchoredPosition({(x - kSide / 2.0f + 0.5f) * kCell, (y - kSide / 2.0f + 0.5f) * kCell});
        }
    }
    GameObject& token = GameObject::Create("Token", &board);
    auto& tokenRect = token.AddComponent<RectTransform>();
    tokenRect.SetSizeDelta({120, 120});
    token.AddComponent<Image>().color = Color(0.9f, 0.2f, 0.2f, 1);
    stage.runtime.StepFrames(3);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        tokenRect.SetAnchoredPosition({static_cast<float>(frame % 600) * 4 - 1200, 0});
        stage.runtime.Frame(1.0 / 60);
        if (stage.renderer) stage.renderer->Present();
    }
    state.counters["objects"] = kSide * kSide * 6 + 1;
}
void BM_BoardTokenMovingHeadless(benchmark::State& state) {
    BoardFrame(state, false);
}
void BM_BoardTokenMovingDrawn1080x1920(benchmark::State& state) {
    BoardFrame(state, true);
}
void BM_BoardTokenMovingDrawnWholeScreen1080x1920(benchmark::State& state) {
    BoardFrame(state, true, true);
}
BENCHMARK(BM_BoardTokenMovingHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardTokenMovingDrawn1080x1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardTokenMovingDrawnWholeScreen1080x1920)->Unit(benchmark::kMillisecond);

// A scroll view of 200 labels in a vertical layout, its content moving every frame; no drawing.
void BM_ScrollListOf200Labels(benchmark::State& state) {
    Stage stage(1080, 1920, false);
    GameObject& canvas = MakeCanvas({1080, 1920});
    GameObject& view = GameObject::Create("Scroll", &canvas);
    auto& viewRect = view.AddComponent<RectTransform>();
    viewRect.SetSizeDelta({800, 1400});
    view.AddComponent<Image>();
    view.AddComponent<Mask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = GameObject::Create("Content", &view);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 200 * 60});
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 4;
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    layout.childForceExpandHeight = false;
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 200; ++i) {
        GameObject& label = GameObject::Create("Label" + std::to_string(i), &content);
        label.AddComponent<RectTransform>().SetSizeDelta({700, 56});
        auto& text = label.AddComponent<Text>();
        text.text = "Level " + std::to_string(i + 1) + " - a corridor of many turns";
        text.fontSize = 36;
    }
    scroll.content = Handle<RectTransform>(&contentRect);
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Unrestricted;
    stage.runtime.StepFrames(3);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        contentRect.SetAnchoredPosition({0, static_cast<float>(frame % 2000) * 5});
        stage.runtime.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_ScrollListOf200Labels)->Unit(benchmark::kMillisecond);

// The game from start-up to its main menu at 1080 x 1920, drawn in software.
struct MenuStage : Stage {
    MenuStage() : Stage(1080, 1920, true) {
        const auto data = std::filesystem::temp_directory_path() / "corridors-bench-menu";
        std::filesystem::create_directories(data);
        Paths::SetDataFolder(data);
        bench::ConsentGivenEarlier();
        game::GameSetup::Start();
        for (int i = 0; i < 900 && !game::MainMenu::Instance(); ++i) runtime.Frame(1.0 / 60);
        // Let the opening animations play out, and those of the daily reward that opens over the menu
        // a little later.
        for (int i = 0; i < 240; ++i) Step();
        for (int i = 0; i < 600 && !PopupOpen(); ++i) Step();
        for (int i = 0; i < 60; ++i) Step();
    }
    void Step() {
        runtime.Frame(1.0 / 60);
        renderer->Present();
    }
    static bool PopupOpen() {
        const GameObject* popup = GameObject::Find("DailyRewardPopup");
        return popup && popup->activeInHierarchy();
    }
};

// The goal for a menu frame, in CPU milliseconds, reported beside each figure.
constexpr double kMenuFrameGoalMs = 1.5;

// Nothing changes from one frame to the next.
void BM_MainMenuIdleFrame1080x1920(benchmark::State& state) {
    MenuStage stage;
    if (!game::MainMenu::Instance()) state.SkipWithError("the main menu did not open");
    const UiSystem& ui = UiSystem::Get();
    const int drawn = ui.drawnFrames(), partial = ui.partialFrames();
    for (auto _ : state) {
        stage.runtime.Frame(1.0 / 60);
        stage.renderer->Present();
    }
    state.counters["goal_ms"] = kMenuFrameGoalMs;
    state.counters["popup_open"] = MenuStage::PopupOpen();
    // Frames drawn at all, and those drawn whole rather than where they changed.
    state.counters["drawn"] = ui.drawnFrames() - drawn;
    state.counters["whole_redraws"] = (ui.drawnFrames() - drawn) - (ui.partialFrames() - partial);
}
BENCHMARK(BM_MainMenuIdleFrame1080x1920)->Unit(benchmark::kMillisecond);

// The menu alone once the daily reward is closed: its buttons take turns at a short beat, so only
// those frames draw, each where its button is; `drawn_share` is the part of the frames that drew.
void BM_MainMenuAloneFrame1080x1920(benchmark::State& state) {
    MenuStage stage;
    if (!game::MainMenu::Instance()) state.SkipWithError("the main menu did not open");
    if (game::StackManager* stack = game::StackManager::Instance(); stack && MenuStage::PopupOpen())
        stack->OnBackButtonPressed(true);
    for (int i = 0; i < 60; ++i) stage.Step();
    const UiSystem& ui = UiSystem::Get();
    const int drawn = ui.drawnFrames(), partial = ui.partialFrames();
    int frames = 0;
    // The goal holds for every frame, so the frames that drew are timed one by one: their median, p95
    // and longest beside the average.
    std::vector<double> drawnMs;
    drawnMs.reserve(1200);
    for (auto _ : state) {
        const int before = ui.drawnFrames();
        const auto start = std::chrono::steady_clock::now();
        stage.Step();
        const auto stop = std::chrono::steady_clock::now();
        if (ui.drawnFrames() != before)
            drawnMs.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
        ++frames;
    }
    state.counters["goal_ms"] = kMenuFrameGoalMs;
    state.counters["popup_open"] = MenuStage::PopupOpen();
    state.counters["drawn"] = ui.drawnFrames() - drawn;
    state.counters["drawn_share"] = frames ? static_cast<double>(ui.drawnFrames() - drawn) / frames : 0;
    state.counters["whole_redraws"] = (ui.drawnFrames() - drawn) - (ui.partialFrames() - partial);
    if (!drawnMs.empty()) {
        std::sort(drawnMs.begin(), drawnMs.end());
        const auto at = [&](double share) {
            return drawnMs[std::min(drawnMs.size() - 1, static_cast<std::size_t>(share * drawnMs.size()))];
        };
        state.counters["drawn_median_ms"] = at(0.5);
        state.counters["drawn_p95_ms"] = at(0.95);
        state.counters["drawn_max_ms"] = drawnMs.back();
    }
}
// Twenty seconds of the menu: several whole rounds of beats and the rests between them.
BENCHMARK(BM_MainMenuAloneFrame1080x1920)->Unit(benchmark::kMillisecond)->Iterations(1200);

// The main menu with one label changing every frame: what a frame with a small change costs (with the
// whole screen redrawn, too).
void MenuLabelChanging(benchmark::State& state, bool wholeScreen) {
    MenuStage stage;
    SetWholeScreenRedraw(wholeScreen);
    auto* text =
        game::MainMenu::Instance() ? game::MainMenu::Instance()->GetComponentInChildren<Text>() : nullptr;
    if (!text) state.SkipWithError("no label on the main menu");
    int frame = 0;
    const UiSystem& ui = UiSystem::Get();
    const int drawn = ui.drawnFrames(), partial = ui.partialFrames();
    for (auto _ : state) {
        if (text) text->text = std::to_string(++frame % 2);
        stage.runtime.Frame(1.0 / 60);
        stage.renderer->Present();
    }
    state.counters["goal_ms"] = kMenuFrameGoalMs;
    state.counters["drawn"] = ui.drawnFrames() - drawn;
    state.counters["whole_redraws"] = (ui.drawnFrames() - drawn) - (ui.partialFrames() - partial);
}
void BM_MainMenuOneLabelChanging1080x1920(benchmark::State& state) {
    MenuLabelChanging(state, false);
}
void BM_MainMenuOneLabelChangingWholeScreen1080x1920(benchmark::State& state) {
    MenuLabelChanging(state, true);
}
BENCHMARK(BM_MainMenuOneLabelChanging1080x1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuOneLabelChangingWholeScreen1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
