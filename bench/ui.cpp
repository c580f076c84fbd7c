// Frame cost of the UI: layout, drawing in software, and 500 running tweens (the capacity the game sets).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace {

using namespace engine;

// A menu-like screen: a grid of 300 rounded buttons, 30 labels.
void BuildScreen() {
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>().referenceResolution = {640, 1136};
    GameObject& grid = GameObject::Create("Grid", &root);
    auto& rt = grid.AddComponent<RectTransform>();
    // Anchors on opposite corners of the canvas with a zero size delta make the grid exactly as
    // large as the canvas, whatever the scaler does with the screen size.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = {40, 40};
    layout.spacing = {4, 4};
    const auto sprite = ShapeSprites::RoundedRect(64, 64, 12);
    for (int i = 0; i < 300; ++i) {
        GameObject& cell = GameObject::Create("Cell" + std::to_string(i), &grid);
        auto& image = cell.AddComponent<Image>();
        image.sprite = sprite;
        image.type = Image::Type::Sliced;
        // Cells 0, 10, 20 and so on up to 290 carry a label, 300 / 10 = 30 in all.
        if (i % 10 == 0) {
            GameObject& label = GameObject::Create("Label", &cell);
            auto& text = label.AddComponent<Text>();
            text.text = std::to_string(i);
            text.alignment = TextAnchor::MiddleCenter;
        }
    }
}

void BM_UiFrameInSoftware(benchmark::State& state) {
    Runtime runtime;
    Screen::SetSize(540, 960);
    auto renderer = CreateSoftwareRenderer({540, 960});
    Renderer::SetMain(renderer.get());
    BuildScreen();
    // Two untimed frames let the new objects start up, so the loop measures a screen that already
    // stands.
    runtime.StepFrames(2);
    for (auto _ : state) {
        runtime.Frame(1.0 / 60);
        renderer->Present();
    }
    // The main renderer is a plain pointer to the local one, so it is cleared before that one is
    // destroyed at the end of the function.
    Renderer::SetMain(nullptr);
    runtime.Shutdown();
}
BENCHMARK(BM_UiFrameInSoftware)->Unit(benchmark::kMillisecond);

// Times ten frames a round with 500 tweens alive. No renderer is presented here, so the figure
// leaves drawing to the benchmark above.
void BM_FiveHundredTweens(benchmark::State& state) {
    Runtime runtime;
    std::vector<Transform*> movers;
    for (int i = 0; i < 500; ++i) movers.push_back(&GameObject::Create("Mover").transform());
    for (auto _ : state) {
        // Starting and killing the tweens happens with the clock stopped; only the frames between
        // count.
        state.PauseTiming();
        for (Transform* t : movers) DOLocalMove(*t, {100, 100, 0}, 1).SetEase(Ease::OutBack);
        state.ResumeTiming();
        // Ten frames are about 0.17 s of a tween that lasts 1 s, so none finishes while the clock
        // runs.
        for (int frame = 0; frame < 10; ++frame) runtime.Frame(1.0 / 60);
        state.PauseTiming();
        // The tweens are still under way here; left alive, they would be joined by 500 more in the
        // next round.
        for (Transform* t : movers) DOKill(*t);
        state.ResumeTiming();
    }
    runtime.Shutdown();
}
BENCHMARK(BM_FiveHundredTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
