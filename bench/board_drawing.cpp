// One full drawing of the largest board of each design at 1080 x 1920 in the software renderer: the wall
// pass through the theme's wall texture, the outline pass (ring boards only) and the background pass,
// each into its intermediate and through its material into its final. Then a frame that only moves the
// token: the finals are kept, so no pass draws.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/geometry/BoardGrid.h"
#include "board/render/BoardPainter.h"
#include "board/scene/CellTemplates.h"
#include "board/solver/LevelGeneration.h"
#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/RawImage.h"

namespace {

using engine::GameObject;
using game::BoardDesign;
using game::BoardPass;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

engine::RectTransform& Stretched(GameObject& object) {
    engine::RectTransform& rt = engine::EnsureRectTransform(object);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    return rt;
}

struct BoardScreenForBench {
    game::BoardGrid grid;
    game::BoardPassScene scene;
    GameObject* token = nullptr;
};

void Build(BoardScreenForBench& s, const game::MazeBoard& board) {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::EnsureRectTransform(canvas).SetSizeDelta({kWidth, kHeight});
    GameObject& content = GameObject::Create("MainContent", &canvas);
    Stretched(content);
    GameObject& gameplayObj = GameObject::Create("MainGameplayObj", &canvas);
    Stretched(gameplayObj);
    GameObject& root = GameObject::Create("root", &gameplayObj);
    Stretched(root);
    GameObject& panel = GameObject::Create("mainGridPanel", &root);
    engine::EnsureRectTransform(panel);
    GameObject& parent = GameObject::Create("parentTransform", &root);
    engine::EnsureRectTransform(parent);
    game::BoardScreen screen;
    screen.parentTransform = &parent;
    screen.mainGridPanel = &panel;
    game::RegisterCellTemplates();
    s.grid.CreateLayout(board, screen);
    s.scene.parentTransform = &parent;
    s.scene.mainGridPanel = &panel;
    s.scene.cellBG = s.grid.cellBG();
    s.scene.MainContent = &content;
    for (const char* name : {"BoardImageBG", "BoardImageOL", "BoardImage"}) {
        GameObject& image = GameObject::Create(name, &content);
        engine::EnsureRectTransform(image);
        auto& raw = image.AddComponent<engine::RawImage>();
        image.SetActive(false);
        if (std::string(name) == "BoardImage") s.scene.BoardImage = &raw;
        if (std::string(name) == "BoardImageOL") s.scene.BoardImageOL = &raw;
        if (std::string(name) == "BoardImageBG") s.scene.BoardImageBG = &raw;
    }
    s.scene.ringBoard = board.LevelBoardDesign == BoardDesign::Circle;
    s.scene.totalMazeHeight = s.grid.extents.totalMazeHeight;
    s.scene.totalMazeHeightL = s.grid.extents.totalMazeHeightL;
    s.scene.portrait = [] { return true; };
    s.token = &GameObject::Create("indicator", &parent);
    engine::EnsureRectTransform(*s.token).SetSizeDelta({40, 40});
}

void DrawAll(game::BoardPainter& painter, const game::BoardPassScene& scene) {
    painter.DrawPassNow(BoardPass::Walls, scene);
    if (scene.ringBoard) painter.DrawPassNow(BoardPass::Outline, scene);
    painter.DrawPassNow(BoardPass::Background, scene);
}

struct Largest {
    BoardDesign design;
    int columns, rows;
    const char* label;
};
// The largest boards a level draws at a phone's width: cells of about 50 pixels, and all 12 rings.
constexpr Largest kLargest[] = {{BoardDesign::Square, 20, 34, "square 20x34"},
                                {BoardDesign::Hexa, 20, 40, "hexagon 20x40"},
                                {BoardDesign::Triangle, 40, 34, "triangle 40x34"},
                                {BoardDesign::Circle, 12, 1, "circle 12 rings"}};

void BM_FullBoardDrawing(benchmark::State& state) {
    const Largest& largest = kLargest[state.range(0)];
    // 0: a redraw after a theme change (the released pictures' memory is reused); 1: a frame that only
    // moves the token; 2: a drawing into pictures made fresh (as the very first drawing does, and every
    // drawing did before released pictures were kept for reuse); 3: two boards of the same size drawn in
    // turn, so nothing kept from the last drawing's shapes can be used again (as after a new level).
    const bool tokenOnly = state.range(1) == 1;
    const bool fresh = state.range(1) == 2;
    const bool newBoards = state.range(1) == 3;
    engine::Runtime runtime;
    engine::Paths::SetAssetsFolder(CORRIDORS_ASSETS);
    engine::Screen::SetSize(kWidth, kHeight);
    auto renderer = engine::CreateSoftwareRenderer({kWidth, kHeight});
    engine::Renderer::SetMain(renderer.get());
    auto board = game::GenerateFullLevel(largest.design, largest.columns, largest.rows, 7);
    if (!board) {
        state.SkipWithError(board.error().c_str());
        return;
    }
    BoardScreenForBench screen;
    Build(screen, *board);
    BoardScreenForBench other;
    if (newBoards) {
        auto second = game::GenerateFullLevel(largest.design, largest.columns, largest.rows, 8);
        if (!second) {
            state.SkipWithError(second.error().c_str());
            return;
        }
        Build(other, *second);
    }
    runtime.StepFrames(2);
    game::BoardPainter painter;
    DrawAll(painter, screen.scene);
    int drawnBefore = painter.drawings();
    float x = 0;
    bool turn = false;
    for (auto _ : state) {
        if (tokenOnly) {
            // A move of the token: the next frame draws the screen, the passes keep their finals.
            x = x > 400 ? 0 : x + 8;
            engine::EnsureRectTransform(*screen.token).SetAnchoredPosition({x, 0});
            DrawAll(painter, screen.scene);
            runtime.StepFrames(1);
        } else if (fresh) {
            game::BoardPainter first;
            first.maskImage = painter.maskImage;
            DrawAll(first, screen.scene);
            drawnBefore -= first.drawings();
        } else if (newBoards) {
            turn = !turn;
            painter.textures().ReleaseAll();
            DrawAll(painter, (turn ? other : screen).scene);
        } else {
            painter.textures().ReleaseAll();
            DrawAll(painter, screen.scene);
        }
    }
    if (tokenOnly && painter.drawings() != drawnBefore) state.SkipWithError("a token move drew a pass");
    state.SetLabel(std::string(largest.label) + (tokenOnly   ? ", token move"
                                                 : fresh     ? ", full drawing, fresh pictures"
                                                 : newBoards ? ", full drawing, two boards in turn"
                                                             : ", full drawing"));
    state.counters["passes_drawn"] =
        static_cast<double>(painter.drawings() - drawnBefore) / static_cast<double>(state.iterations()) / 2.0;
    engine::Renderer::SetMain(nullptr);
    screen.grid.Clear();
    other.grid.Clear();
    runtime.Shutdown();
}
BENCHMARK(BM_FullBoardDrawing)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 2, 3, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
