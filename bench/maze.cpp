// Parse, generate and solve on every board design, beside a plain breadth-first search on the same board.
// The solve should stay within three times the search, and the per-cell cost flat from 10 x 10 to 100 x 100.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/geometry/BoardBuilder.h"
#include "board/geometry/BoardQueries.h"
#include "board/level/LevelLoader.h"
#include "board/level/LevelParser.h"
#include "board/level/LevelWriter.h"
#include "board/solver/LevelGeneration.h"
#include "board/solver/MazeGenerator.h"
#include "board/solver/MazeSolver.h"
#include "engine/core/Random.h"

namespace {

using game::BoardDesign;

// range(0): design; range(1): columns (rings on circle boards); rows equal columns.
BoardDesign DesignOf(const benchmark::State& state) {
    // Sizes passes 0 to 3 here, so the numeric values of the enum matter: 3 has to be the circle
    // design, whose second argument counts rings.
    return static_cast<BoardDesign>(state.range(0));
}
int SizeOf(const benchmark::State& state) {
    return static_cast<int>(state.range(1));
}

// Call it after the timed loop, since the iteration count it reads is still zero before.
void SetLabel(benchmark::State& state, std::size_t cells) {
    state.SetLabel(std::string(game::BoardDesignName(DesignOf(state))) + " " + std::to_string(cells) +
                   " cells");
    // The rate divides cells times iterations by the elapsed time, and the inversion turns that
    // into time per cell: 10,000 cells over 100 iterations in 2 s is 500,000 cells a second, so 2
    // microseconds each.
    state.counters["per_cell_ns"] =
        benchmark::Counter(static_cast<double>(cells) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The yardstick for BM_Solve. For each cell, `from` holds the index of the cell it was reached
// from, -1 for the start, or -2 while it is unseen.
std::vector<game::Cell*> PlainBreadthFirst(const game::MazeBoard& board, game::Cell* start, game::Cell* end) {
    std::vector<int> from(board.CellCount(), -2);
    std::vector<game::Cell*> queue;
    queue.reserve(board.CellCount());
    queue.push_back(start);
    from[start->index] = -1;
    // The queue is read by a moving index and nothing is taken out. A cell is marked when pushed,
    // so it enters once at most and the reserved space is enough.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        game::Cell* c = queue[head];
        if (c == end) break;
        for (game::Cell* n : c->AdjecentCells) {
            // The look-up in `from` comes first, sparing the wall test for cells already reached.
            if (from[n->index] != -2 || game::IsBlockedCells(board, *c, *n)) continue;
            from[n->index] = c->index;
            queue.push_back(n);
        }
    }
    std::vector<game::Cell*> path;
    // An end that was never reached gives an empty path.
    if (from[end->index] == -2) return path;
    // Walks back from the end, so the path comes out reversed: with from[7] = 4, from[4] = 0 and
    // from[0] = -1 it reads 7, 4, 0.
    for (int at = end->index; at != -1; at = from[at])
        path.push_back(board.CellAt(static_cast<std::size_t>(at)));
    return path;
}

// Each iteration takes a new seed, so the figure covers many mazes rather than one. The cell count
// for the label is that of the last board.
void BM_Generate(benchmark::State& state) {
    std::size_t cells = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        auto board = game::GenerateFullLevel(DesignOf(state), SizeOf(state), SizeOf(state), seed++);
        cells = board->CellCount();
        benchmark::DoNotOptimize(board->AllWalls.data());
    }
    SetLabel(state, cells);
}

// The text is written once from the board of seed 7, so only the parsing is timed.
void BM_Parse(benchmark::State& state) {
    auto board = game::GenerateFullLevel(DesignOf(state), SizeOf(state), SizeOf(state), 7);
    const std::string text = game::WriteLevelFile(*board);
    for (auto _ : state) {
        auto level = game::ParseLevelFile(text);
        benchmark::DoNotOptimize(level->Columns.data());
    }
    SetLabel(state, board->CellCount());
}

// Starts from the same text as BM_Parse but goes on to a finished board with its solution, so the
// gap between the two figures is the cost beyond parsing.
void BM_Load(benchmark::State& state) {
    auto board = game::GenerateFullLevel(DesignOf(state), SizeOf(state), SizeOf(state), 7);
    const std::string text = game::WriteLevelFile(*board);
    engine::RandomSource random(3);
    for (auto _ : state) {
        auto loaded = game::LoadLevelText(text, game::LevelLoadOptions{}, random);
        benchmark::DoNotOptimize(loaded->MazeSolutionForThisLevelFix.data());
    }
    SetLabel(state, board->CellCount());
}

// Uses the same seed, start and end as BM_BreadthFirst, which is what makes the two figures
// comparable; change them together.
void BM_Solve(benchmark::State& state) {
    auto board = game::GenerateFullLevel(DesignOf(state), SizeOf(state), SizeOf(state), 7);
    engine::RandomSource random(3);
    game::Cell* start = board->Find(board->lastStartPoint);
    game::Cell* end = board->EndCell();
    for (auto _ : state) {
        auto path = game::MazeSolveAlgo(*board, start, end, game::SolveOptions{}, random);
        benchmark::DoNotOptimize(path.data());
    }
    SetLabel(state, board->CellCount());
}

void BM_BreadthFirst(benchmark::State& state) {
    auto board = game::GenerateFullLevel(DesignOf(state), SizeOf(state), SizeOf(state), 7);
    game::Cell* start = board->Find(board->lastStartPoint);
    game::Cell* end = board->EndCell();
    for (auto _ : state) {
        auto path = PlainBreadthFirst(*board, start, end);
        benchmark::DoNotOptimize(path.data());
    }
    SetLabel(state, board->CellCount());
}

// Gives twelve runs per benchmark: designs 0 to 2 at three sizes each, and design 3 at three ring
// counts.
void Sizes(benchmark::internal::Benchmark* b) {
    for (int design = 0; design < 3; ++design) {
        for (int size : {10, 30, 100}) b->Args({design, size});
    }
    for (int rings : {3, 6, 12}) b->Args({3, rings});
}

BENCHMARK(BM_Parse)->Apply(Sizes);
BENCHMARK(BM_Load)->Apply(Sizes);
BENCHMARK(BM_Generate)->Apply(Sizes);
BENCHMARK(BM_Solve)->Apply(Sizes);
BENCHMARK(BM_BreadthFirst)->Apply(Sizes);

}  // namespace
