// Cost of copying a live tree: a board-sized grid of 400 cells (an image each, a label on every tenth),
// as the board's off-screen drawing copies its grid before every render.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace {

using namespace engine;

// Builds 841 objects in all: the grid, 400 cells, a center in each cell and 40 labels. The same
// sprite goes to every image, so it is made once, before the loop.
GameObject& BuildGrid(GameObject& canvas) {
    GameObject& grid = GameObject::Create("mainGridPanel", &canvas);
    grid.AddComponent<RectTransform>();
    const auto sprite = ShapeSprites::RoundedRect(64, 64, 12);
    for (int i = 0; i < 400; ++i) {
        GameObject& cell = GameObject::Create("Cell" + std::to_string(i), &grid);
        auto& rt = cell.AddComponent<RectTransform>();
        // Twenty cells to a row, 40 units apart: cell 25 has column 5 and row 1, so it sits at
        // (200, 40).
        rt.SetAnchoredPosition({static_cast<float>(i % 20) * 40, static_cast<float>(i / 20) * 40});
        cell.AddComponent<Image>().sprite = sprite;
        GameObject& center = GameObject::Create("center", &cell);
        center.AddComponent<Image>().sprite = sprite;
        if (i % 10 == 0) GameObject::Create("Label", &cell).AddComponent<Text>().text = std::to_string(i);
    }
    return grid;
}

void BM_CopyOfABoardGrid(benchmark::State& state) {
    Runtime runtime;
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& target = GameObject::Create("RTCanvas");
    target.AddComponent<Canvas>();
    GameObject& grid = BuildGrid(canvas);
    // One frame runs before the loop, so what the new tree does in its first frame stays out of
    // the figure.
    runtime.StepFrames(1);
    for (auto _ : state) {
        GameObject& copy = Instantiate(grid, &target);
        benchmark::DoNotOptimize(&copy);
        // Removing the copy is not part of the cost measured, yet it has to happen in each round:
        // otherwise the target canvas would gather another 841 objects per iteration.
        state.PauseTiming();
        DestroyImmediate(copy);
        state.ResumeTiming();
    }
    runtime.Shutdown();
}
BENCHMARK(BM_CopyOfABoardGrid)->Unit(benchmark::kMillisecond);

}  // namespace
