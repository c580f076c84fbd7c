// The level-pack builder: making levels of each kind, and every packaged folder with the download packs.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "tools/levelpack/LevelMaker.h"
#include "tools/levelpack/LevelRules.h"
#include "tools/levelpack/PackBuilder.h"

namespace {

using levelpack::Series;
using levelpack::Variant;

// The recipe is made once, outside the timing. The seed goes up before each level and starts again
// from 1 on every call, so a run averages over seeds 1, 2, 3 and so on, and two runs of equal
// length get the same seeds.
void MakeOneLevel(benchmark::State& state, Series series, int number, Variant variant) {
    const levelpack::LevelRecipe recipe = levelpack::MakeRecipe(series, number, variant);
    std::uint32_t seed = 0;
    for (auto _ : state) {
        auto text = levelpack::MakeLevel(recipe, ++seed, "bench/level");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(MakeOneLevel, classic_1, Series::Classic, 1, Variant::Normal);
BENCHMARK_CAPTURE(MakeOneLevel, classic_200_hard, Series::Classic, 200, Variant::HardKind);
BENCHMARK_CAPTURE(MakeOneLevel, slippery_100_hard, Series::Slippery, 100, Variant::HardKind);
BENCHMARK_CAPTURE(MakeOneLevel, enemy_100_hard, Series::Enemy, 100, Variant::HardKind);
BENCHMARK_CAPTURE(MakeOneLevel, trap_100_hard, Series::Trap, 100, Variant::HardKind);

// What the build step runs: every packaged folder and two packs per mode.
void BuildEverything(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "corridors-bench-levelpack";
    levelpack::BuildOptions options;
    options.out = dir / "assets";
    options.packs = dir / "packs";
    for (auto _ : state) {
        const levelpack::Report report = levelpack::Build(options);
        // The first problem stands for them all in the benchmark's error message.
        if (!report.problems.empty()) state.SkipWithError(report.problems.front().c_str());
        state.counters["levels"] = report.levels;
    }
    // Clearing up comes after the loop, where the clock has stopped.
    std::filesystem::remove_all(dir);
}
// Held to one iteration: the folder is removed only after the loop, so a second build would start
// on top of the first one's output.
BENCHMARK(BuildEverything)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
