// A full board drawing at 1080 x 1920 in software: the wall pass (the wall texture through the rendered
// walls), the outline pass and the tinted background pass, each drawn into an intermediate texture, put
// through its material and drawn into its final texture. Argument 0 makes the material pictures per pixel
// on the CPU (the way they were made before); 1 lets the renderer draw them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Ten cells of 108 span the 1080 width exactly. The 17 rows take 1836 of the 1920 height, so
// changing any one of these values alone makes the board overflow or leaves a gap.
constexpr int kColumns = 10;
constexpr int kRows = 17;
constexpr float kCell = 108;
constexpr float kWallThickness = 14;

// Both anchors and the pivot sit at the same corner, so the size delta is the object's actual size
// and the position is a plain offset from the parent's corner. That lets callers pass board
// coordinates directly.
RectTransform& Child(GameObject& parent, const std::string& name, Rect r) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rt = object.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(r.size());
    rt.SetAnchoredPosition({r.x, r.y});
    return rt;
}

// Only tagged shapes pass the filter that BoardPasses::Pass applies to the maze, so a wall added
// without the tag would be left out of the wall and outline pictures.
void Shape(GameObject& parent, const char* name, Rect r, Color color, bool tagged) {
    RectTransform& rt = Child(parent, name, r);
    rt.gameObject().AddComponent<Image>().color = color;
    if (tagged) rt.gameObject().SetTag("RenderTexture");
}

// Plain pointers into the scene, valid only until the runtime shuts down. The walls and the floors
// hang under separate parents so that each pass can render one without the other.
struct Board {
    GameObject* root = nullptr;
    GameObject* maze = nullptr;
    GameObject* cells = nullptr;
};

// A square maze filling the width: a floor per cell, every outer wall and about half the inner ones.
Board BuildBoard() {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    Board board;
    board.root = &Child(canvas, "Board", {0, 0, kWidth, kHeight}).gameObject();
    board.cells = &Child(*board.root, "cellBG", {0, 0, kWidth, kHeight}).gameObject();
    board.maze = &Child(*board.root, "Maze", {0, 0, kWidth, kHeight}).gameObject();
    board.maze->SetTag("RenderTexture");
    // Centres the rows vertically: (1920 - 17 * 108) / 2 = 42 units stay free at either end.
    const float top = (kHeight - kRows * kCell) / 2;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const float x = column * kCell, y = top + row * kCell;
            Shape(*board.cells, "bg", {x, y, kCell, kCell}, Color(0.93f, 0.94f, 0.97f, 1), false);
            const Color wall{0.16f, 0.18f, 0.28f, 1};
            // Walls are centred on the cell's edge and reach half a thickness past both ends, so
            // that meeting walls fill their corner. The left wall of column 1 covers x from 101 to
            // 115 and is 122 long.
            const float h = kWallThickness / 2;
            // Inner left walls appear where row + column is even and inner down walls where it is
            // odd, so a cell away from the first row and column gets exactly one of the two. Row
            // 1, column 2 gives 13 here, so no left wall, and 7 in the next test, so a down wall.
            if (column == 0 || (row * 7 + column * 3) % 2 == 0)
                Shape(*board.maze, "Left", {x - h, y - h, kWallThickness, kCell + kWallThickness}, wall,
                      true);
            if (row == 0 || (row * 5 + column) % 2 == 1)
                Shape(*board.maze, "Down", {x - h, y - h, kCell + kWallThickness, kWallThickness}, wall,
                      true);
            // Each cell draws only its left and down sides, so the last column and the last row
            // have to close the board themselves.
            if (column == kColumns - 1)
                Shape(*board.maze, "Right", {x + kCell - h, y - h, kWallThickness, kCell + kWallThickness},
                      wall, true);
            if (row == kRows - 1)
                Shape(*board.maze, "Up", {x - h, y + kCell - h, kCell + kWallThickness, kWallThickness}, wall,
                      true);
        }
    }
    return board;
}

// An opaque checkerboard of 8-pixel squares: pixel (0, 0) gets v = 90 and pixel (8, 0) gets v =
// 200, with green at half of v.
std::shared_ptr<Bitmap> WallTexture() {
    auto texture = std::make_shared<Bitmap>(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const auto v = static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) ? 200 : 90);
            texture->Set(x, y, {v, static_cast<std::uint8_t>(v / 2), 40, 255});
        }
    }
    return texture;
}

// The built-in shaders under names only the CPU knows, so the renderer has to take the per-pixel picture.
std::string ShaderName(const char* builtIn, bool byRenderer) {
    if (byRenderer) return builtIn;
    const std::string name = std::string("PerPixel/") + builtIn;
    // The benchmark body runs more than once in a process, so the alias may be registered already
    // from an earlier run.
    if (!Shader::Exists(name)) Shader::Register(name, *Shader::Find(builtIn));
    return name;
}

class BoardPasses {
public:
    BoardPasses(Renderer& renderer, const Board& board, bool byRenderer)
        : renderer_(renderer), board_(board), world_{0, 0, kWidth, kHeight} {
        walls_ = std::make_shared<Material>(ShaderName("UI/MaskedTexture", byRenderer));
        walls_->SetTexture("_MainTex", WallTexture());
        walls_->SetTextureScale("_MainTex", {1, 1.2f});
        walls_->SetTextureOffset("_MainTex", {0, 0.8f});
        outline_ = std::make_shared<Material>(ShaderName("UI/Outline", byRenderer));
        outline_->SetColor("_OutlineColor", Color(1, 0.8f, 0.2f, 1));
        outline_->SetFloat("_OutlineWidth", 4);
        background_ = std::make_shared<Material>(ShaderName("UI/TintedSilhouette", byRenderer));
        background_->SetColor("_MainColor", Color(0.2f, 0.25f, 0.4f, 1));
        // The image is placed beside the board under the canvas, not inside it, so it is never
        // part of the maze or cell subtree that a pass renders as its source.
        GameObject& masked = Child(*board.root->parent(), "maskedImage", world_).gameObject();
        masked_ = &masked.AddComponent<RawImage>();
        // The image is created after the benchmark has stepped its frames, so its layout is
        // brought up to date here before the first Draw.
        Canvas::ForceUpdateCanvases();
    }

    void Draw() {
        // The rendered walls go into the mark slot because the wall material's main slot already
        // holds the checkerboard. The background has no texture of its own and takes the floors as
        // its main one.
        Pass(*board_.maze, true, *walls_, "_MarkTex");
        Pass(*board_.maze, true, *outline_, "_MarkTex");
        Pass(*board_.cells, false, *background_, "_MainTex");
    }

private:
    void Pass(GameObject& source, bool tagged, Material& material, const char* input) {
        UiSystem::ObjectFilter filter;
        if (tagged) filter = [](const GameObject& o) { return o.CompareTag("RenderTexture"); };
        // The intermediate is made at the pass's size and released when the pass ends.
        intermediate_.Resize(kWidth, kHeight);
        UiSystem::Get().RenderSubtree(renderer_, source, intermediate_, world_, Color::clear(), filter);
        material.SetTexture(input, intermediate_.bitmap());
        // The empty deleter makes this a non-owning pointer, since the material belongs to this
        // class. The image keeps it after the pass, so the materials must outlive any later
        // rendering of the image.
        masked_->material = std::shared_ptr<Material>(&material, [](Material*) {});
        UiSystem::Get().RenderSubtree(renderer_, masked_->gameObject(), final_, world_);
        benchmark::DoNotOptimize(final_.bitmap()->pixels().data());
        // Released only now because the material reads the intermediate's bitmap during the second
        // rendering.
        intermediate_.Release();
    }

    Renderer& renderer_;
    Board board_;
    Rect world_;
    std::shared_ptr<Material> walls_, outline_, background_;
    RawImage* masked_ = nullptr;
    RenderTexture intermediate_{kWidth, kHeight};
    // Shared by all three passes, each drawing over the one before, so after Draw it holds the
    // background picture.
    RenderTexture final_{kWidth, kHeight};
};

void BM_FullBoardDrawing(benchmark::State& state) {
    const bool byRenderer = state.range(0) == 1;
    state.SetLabel(byRenderer ? "renderer" : "per pixel");
    Runtime runtime;
    Screen::SetSize(kWidth, kHeight);
    auto renderer = CreateSoftwareRenderer({kWidth, kHeight});
    Renderer::SetMain(renderer.get());
    const Board board = BuildBoard();
    // Lets the new scene go through its first frames before timing starts. The scene, materials
    // and textures are all set up outside the measured loop.
    runtime.StepFrames(2);
    BoardPasses passes(*renderer, board, byRenderer);
    for (auto _ : state) passes.Draw();
    // The renderer is a local object, so the global pointer to it is cleared before it goes away.
    Renderer::SetMain(nullptr);
    runtime.Shutdown();
}
// Real time decides the iteration count and the reported figure, so work done on other threads
// would count too.
BENCHMARK(BM_FullBoardDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
