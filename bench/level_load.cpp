// The model load of a board as the game does it when a board opens: the level file's text read into a
// LevelFile and applied to a fresh MazeBoard, the level's own solve included. Goal for 100 x 100: under
// 5 ms. The counters give the mean CPU time of one load, its ratio to the goal and the per-cell cost's
// ratio to the 10 x 10 board measured first in the same run.

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "board/level/LevelLoader.h"
#include "board/level/LevelParser.h"
#include "board/level/LevelWriter.h"
#include "board/solver/LevelGeneration.h"
#include "engine/core/Random.h"

namespace {

constexpr double kGoalMs = 5;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double g_perCellOf10x10 = 0;

void LoadLevel(benchmark::State& state, game::BoardDesign design, int side) {
    auto generated = game::GenerateFullLevel(design, side, side, 7);
    if (!generated) {
        state.SkipWithError("no level generated");
        return;
    }
    const std::string text = game::WriteLevelFile(*generated);
    const auto cells = static_cast<double>(generated->CellCount());
    engine::RandomSource random(3);
    double spent = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        auto level = game::ParseLevelFile(text);
        if (!level) {
            state.SkipWithError(level.error().c_str());
            return;
        }
        auto board = game::LoadLevelBoard(*level, game::LevelLoadOptions{}, random);
        if (!board) {
            state.SkipWithError(board.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(board->MazeSolutionForThisLevelFix.data());
        spent += ThreadCpuMs() - start;
    }
    const double ms = spent / static_cast<double>(state.iterations());
    const double perCellUs = ms * 1e3 / cells;
    if (side == 10) g_perCellOf10x10 = perCellUs;
    state.counters["load_ms"] = ms;
    state.counters["per_cell_us"] = perCellUs;
    if (side == 100) {
        state.counters["goal_ms"] = kGoalMs;
        state.counters["ratio_to_goal"] = ms / kGoalMs;
    }
    if (g_perCellOf10x10 > 0) state.counters["per_cell_ratio_to_10x10"] = perCellUs / g_perCellOf10x10;
    state.SetLabel(std::string(game::BoardDesignName(design)) + " " + std::to_string(generated->CellCount()) +
                   " cells");
}

void BM_LoadSquare10x10(benchmark::State& state) {
    LoadLevel(state, game::BoardDesign::Square, 10);
}
void BM_LoadSquare100x100(benchmark::State& state) {
    LoadLevel(state, game::BoardDesign::Square, 100);
}
void BM_LoadHexa100x100(benchmark::State& state) {
    LoadLevel(state, game::BoardDesign::Hexa, 100);
}
void BM_LoadTriangle100x100(benchmark::State& state) {
    LoadLevel(state, game::BoardDesign::Triangle, 100);
}

BENCHMARK(BM_LoadSquare10x10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSquare100x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHexa100x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTriangle100x100)->Unit(benchmark::kMillisecond);

}  // namespace
