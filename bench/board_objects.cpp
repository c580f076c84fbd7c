// Building the scene objects of a loaded board: one cell object per cell from the design's template, the
// wall objects recorded and shown as the model has them. Per-cell cost should stay flat up to 100 x 100.

#include <benchmark/benchmark.h>

#include <string>

#include "board/geometry/BoardGrid.h"
#include "board/scene/CellTemplates.h"
#include "board/solver/LevelGeneration.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;

void BM_BuildBoardObjects(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    engine::Screen::SetSize(1080, 1920);
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::EnsureRectTransform(canvas).SetSizeDelta({1080, 1920});
    GameObject& gameplay = GameObject::Create("Gameplay", &canvas);
    GameObject& panel = GameObject::Create("mainGridPanel", &gameplay);
    engine::EnsureRectTransform(panel);
    GameObject& root = GameObject::Create("Board", &gameplay);
    engine::EnsureRectTransform(root);
    game::BoardScreen screen;
    screen.parentTransform = &root;
    screen.mainGridPanel = &panel;
    auto board = game::GenerateFullLevel(game::BoardDesign::Square, size, size, 7);
    game::BoardGrid grid;
    game::RegisterCellTemplates();
    for (auto _ : state) {
        grid.CreateLayout(*board, screen);
        benchmark::DoNotOptimize(grid.mazeParent());
    }
    state.SetLabel(std::to_string(board->CellCount()) + " cells");
    state.counters["per_cell_us"] = benchmark::Counter(
        static_cast<double>(board->CellCount()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    grid.Clear();
    runtime.Shutdown();
}
BENCHMARK(BM_BuildBoardObjects)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
