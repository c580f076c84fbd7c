#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "UiFixture.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Backends.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"

namespace engine {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 160;
const Color kWall{0.2f, 0.2f, 0.3f, 1};
const Color kFloor{0.9f, 0.9f, 0.9f, 1};

// A two-by-two board drawn from plain shapes, and the three passes the board screen runs over it: the
// walls through the theme's wall texture, their outline, and the tinted cell background.
class MaterialPassTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Screen::SetSize(kWidth, kHeight);
        software_ = CreateSoftwareRenderer({kWidth, kHeight});
        ASSERT_NE(software_, nullptr);
        Renderer::SetMain(software_.get());
        canvas_ = &MakeCanvas();
        BuildBoard();
        Step();
        // Red with a blue foot, so the tiling shows in the result.
        wallTexture_ = std::make_shared<Bitmap>(8, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 8; ++x)
                wallTexture_->Set(x, y, y < 24 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255});
        }
    }
    void TearDown() override {
        Renderer::SetMain(nullptr);
        software_.reset();
        UiFixture::TearDown();
    }

    Image& Shape(GameObject& parent, const char* name, Rect r, Color color) {
        RectTransform& rt = MakeRect(parent, name, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, r.size());
        auto& image = rt.gameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }

    void BuildBoard() {
        board_ = &MakeRect(canvas_->gameObject(), "Board", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {kWidth, kHeight});
        cells_ = &MakeRect(board_->gameObject(), "cellBG", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {kWidth, kHeight});
        maze_ = &MakeRect(board_->gameObject(), "Maze", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {kWidth, kHeight});
        maze_->gameObject().SetTag("RenderTexture");
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                Shape(cells_->gameObject(), "bg", {20.0f + column * 40, 40.0f + row * 40, 40, 40}, kFloor);
            }
        }
        // Outer walls and one inner wall, 4 units thick; a marker that is not tagged stays out of the pass.
        const Rect walls[] = {
            {18, 38, 84, 4}, {18, 118, 84, 4}, {18, 38, 4, 84}, {98, 38, 4, 84}, {58, 38, 4, 44}};
        for (const Rect& r : walls)
            Shape(maze_->gameObject(), "Wall", r, kWall).gameObject().SetTag("RenderTexture");
        Shape(maze_->gameObject(), "Marker", {70, 90, 10, 10}, Color(0, 1, 0));
    }

    // One pass: the source drawn into an intermediate texture, an image with the pass material drawn into
    // the final texture, as the board screen does with its off-screen canvas.
    std::shared_ptr<RenderTexture> Pass(Renderer& renderer, GameObject& source, bool tagged,
                                        const std::shared_ptr<Material>& material, const char* markName) {
        intermediate_ = std::make_shared<RenderTexture>(kWidth, kHeight);
        UiSystem::ObjectFilter filter;
        if (tagged) filter = [](const GameObject& o) { return o.CompareTag("RenderTexture"); };
        UiSystem::Get().RenderSubtree(renderer, source, *intermediate_, board_->worldRect(), Color::clear(),
                                      filter);
        material->SetTexture(markName, intermediate_->bitmap());
        RectTransform& masked =
            MakeRect(canvas_->gameObject(), "maskedImage", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        masked.gameObject().AddComponent<RawImage>().material = material;
        Canvas::ForceUpdateCanvases();
        auto final = std::make_shared<RenderTexture>(kWidth, kHeight);
        UiSystem::Get().RenderSubtree(renderer, masked.gameObject(), *final, board_->worldRect());
        DestroyImmediate(masked.gameObject());
        return final;
    }

    std::shared_ptr<Material> WallMaterial() {
        auto m = std::make_shared<Material>("UI/MaskedTexture");
        m->SetTexture("_MainTex", wallTexture_);
        m->SetTextureScale("_MainTex", {1, 2});
        return m;
    }
    std::shared_ptr<Material> OutlineMaterial() {
        auto m = std::make_shared<Material>("UI/Outline");
        m->SetColor("_OutlineColor", Color(1, 1, 0, 1));
        m->SetFloat("_OutlineWidth", 3);
        return m;
    }
    std::shared_ptr<Material> BackgroundMaterial() {
        auto m = std::make_shared<Material>("UI/TintedSilhouette");
        m->SetColor("_MainColor", Color(0, 0.5f, 0, 1));
        return m;
    }

    // Pixel at a board point (y up).
    static Rgba8 At(const RenderTexture& t, int x, int y) { return t.bitmap()->At(x, kHeight - 1 - y); }

    // Share of pixels that differ by more than a few steps in alpha or in colour times alpha (a fully
    // transparent pixel's colour is not seen).
    static double Mismatch(const Bitmap& a, const Bitmap& b) {
        int off = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const Rgba8 p = a.At(x, y), q = b.At(x, y);
                const auto seen = [](int c, int alpha) { return c * alpha / 255; };
                const int d = std::max({std::abs(seen(p.r, p.a) - seen(q.r, q.a)),
                                        std::abs(seen(p.g, p.a) - seen(q.g, q.a)),
                                        std::abs(seen(p.b, p.a) - seen(q.b, q.a)), std::abs(p.a - q.a)});
                off += d > 8 ? 1 : 0;
            }
        }
        return static_cast<double>(off) / (a.width() * a.height());
    }

    std::unique_ptr<Renderer> software_;
    Canvas* canvas_ = nullptr;
    RectTransform* board_ = nullptr;
    RectTransform* cells_ = nullptr;
    RectTransform* maze_ = nullptr;
    std::shared_ptr<Bitmap> wallTexture_;
    std::shared_ptr<RenderTexture> intermediate_;
};

TEST_F(MaterialPassTest, WallsOutlineAndBackgroundComeOutAsThePerPixelShadersMadeThem) {
    const auto wallMaterial = WallMaterial();
    const auto walls = Pass(*software_, maze_->gameObject(), true, wallMaterial, "_MarkTex");
    // The renderer drew the pass from the wall shapes, not from pixels.
    EXPECT_NE(software_->SourceGeometry(*intermediate_->bitmap()), nullptr);
    EXPECT_EQ(At(*walls, 20, 60), (Rgba8{255, 0, 0, 255}));  // the left wall, in the first repeat
    EXPECT_EQ(At(*walls, 20, 90), (Rgba8{0, 0, 255, 255}));  // the foot of the second repeat
    EXPECT_EQ(At(*walls, 40, 60).a, 0);                      // inside a cell: masked away
    EXPECT_EQ(At(*walls, 75, 95).a, 0);                      // the untagged marker is not a wall
    EXPECT_LT(Mismatch(*walls->bitmap(), *wallMaterial->Render(kWidth, kHeight)), 0.01);

    const auto outlineMaterial = OutlineMaterial();
    const auto outline = Pass(*software_, maze_->gameObject(), true, outlineMaterial, "_MarkTex");
    EXPECT_EQ(At(*outline, 20, 60), Rgba8::From(kWall));         // the wall itself on top
    EXPECT_EQ(At(*outline, 24, 60), (Rgba8{255, 255, 0, 255}));  // grown by the width into the cell
    EXPECT_EQ(At(*outline, 15, 60), (Rgba8{255, 255, 0, 255}));  // and outwards
    EXPECT_EQ(At(*outline, 30, 60).a, 0);                        // beyond the width
    EXPECT_LT(Mismatch(*outline->bitmap(), *outlineMaterial->Render(kWidth, kHeight)), 0.02);

    const auto backgroundMaterial = BackgroundMaterial();
    const auto background = Pass(*software_, cells_->gameObject(), false, backgroundMaterial, "_MainTex");
    EXPECT_EQ(At(*background, 40, 60), (Rgba8{0, 128, 0, 255}));  // a cell in the theme's colour
    EXPECT_EQ(At(*background, 10, 10).a, 0);                      // off the board
    EXPECT_LT(Mismatch(*background->bitmap(), *backgroundMaterial->Render(kWidth, kHeight)), 0.01);
}

TEST_F(MaterialPassTest, AnOutlineDrawnAgainFollowsWhatChangedSinceTheLastOne) {
    struct Case {
        const char* name;
        std::function<void(Material& outline, GameObject& maze)> change;
    };
    const Case cases[] = {
        {"nothing", [](Material&, GameObject&) {}},
        {"a wider outline", [](Material& m, GameObject&) { m.SetFloat("_OutlineWidth", 5); }},
        {"another colour", [](Material& m, GameObject&) { m.SetColor("_OutlineColor", Color(0, 1, 1, 1)); }},
        {"a wall moved",
         [](Material&, GameObject& maze) {
             EnsureRectTransform(*maze.FindChild("Wall")).SetAnchoredPosition({18, 60});
         }},
    };
    const auto first = Pass(*software_, maze_->gameObject(), true, OutlineMaterial(), "_MarkTex");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto material = OutlineMaterial();
        test.change(*material, maze_->gameObject());
        const auto again = Pass(*software_, maze_->gameObject(), true, material, "_MarkTex");
        EXPECT_LT(Mismatch(*again->bitmap(), *material->Render(kWidth, kHeight)), 0.02);
        // Back as it was, it is drawn as it was.
        EnsureRectTransform(*maze_->gameObject().FindChild("Wall")).SetAnchoredPosition({18, 38});
        const auto back = Pass(*software_, maze_->gameObject(), true, OutlineMaterial(), "_MarkTex");
        EXPECT_EQ(Mismatch(*back->bitmap(), *first->bitmap()), 0.0);
    }
}

// Two cells that share a wall may both draw it: the same wall over itself is outlined as one wall.
TEST_F(MaterialPassTest, AWallDrawnTwiceOverItselfIsOutlinedAsOnce) {
    const auto once = Pass(*software_, maze_->gameObject(), true, OutlineMaterial(), "_MarkTex");
    Shape(maze_->gameObject(), "Wall", {58, 38, 4, 44}, kWall).gameObject().SetTag("RenderTexture");
    Step();
    const auto twice = Pass(*software_, maze_->gameObject(), true, OutlineMaterial(), "_MarkTex");
    EXPECT_EQ(At(*twice, 60, 60), Rgba8::From(kWall));
    EXPECT_EQ(At(*twice, 64, 60), (Rgba8{255, 255, 0, 255}));
    EXPECT_EQ(Mismatch(*twice->bitmap(), *once->bitmap()), 0.0);
}

int g_perPixelPictures = 0;

TEST_F(MaterialPassTest, FadesAndInputsDrawnFromPicturesStayWithTheRenderer) {
    // The wall shader under a name of its own, counting the pictures made per pixel.
    Shader::Register("Test/Walls", [](const Material& m, Bitmap& out) {
        ++g_perPixelPictures;
        (*Shader::Find("UI/MaskedTexture"))(m, out);
    });
    ShaderPrograms::Register("Test/Walls", *ShaderPrograms::Find("UI/MaskedTexture"), "_Color");
    g_perPixelPictures = 0;
    auto wallMaterial = WallMaterial();
    wallMaterial->SetShader("Test/Walls");

    // Half faded: the overlapping wall ends must not show, so the picture is drawn whole, then faded.
    wallMaterial->SetColor("_Color", Color(1, 1, 1, 0.5f));
    const auto faded = Pass(*software_, maze_->gameObject(), true, wallMaterial, "_MarkTex");
    EXPECT_NEAR(At(*faded, 20, 60).a, 128, 2);
    EXPECT_NEAR(At(*faded, 20, 40).a, 128, 2);  // where two walls cross
    EXPECT_EQ(At(*faded, 20, 60).g, 0);         // still the red of the wall texture
    EXPECT_EQ(g_perPixelPictures, 0);

    // A width of 0 (themes 10 and 11) leaves only the walls.
    auto flat = OutlineMaterial();
    flat->SetFloat("_OutlineWidth", 0);
    const auto plain = Pass(*software_, maze_->gameObject(), true, flat, "_MarkTex");
    EXPECT_EQ(At(*plain, 15, 60).a, 0);
    EXPECT_EQ(At(*plain, 20, 60), Rgba8::From(kWall));

    // A wall drawn from a picture: its shapes cannot be drawn again, so the renderer works on whole
    // textures with blend modes instead.
    auto& textured = Shape(maze_->gameObject(), "Pictured", {60, 100, 10, 10}, Color::white());
    textured.sprite =
        std::make_shared<Sprite>("dot", std::make_shared<Bitmap>(2, 2, Rgba8{255, 255, 255, 255}));
    textured.gameObject().SetTag("RenderTexture");
    Step();
    wallMaterial->SetColor("_Color", Color::white());
    const auto walls = Pass(*software_, maze_->gameObject(), true, wallMaterial, "_MarkTex");
    EXPECT_EQ(software_->SourceGeometry(*intermediate_->bitmap()), nullptr);
    EXPECT_EQ(At(*walls, 65, 105), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(*walls, 20, 90), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(At(*walls, 40, 60).a, 0);
    EXPECT_EQ(g_perPixelPictures, 0);
    EXPECT_LT(Mismatch(*walls->bitmap(), *wallMaterial->Render(kWidth, kHeight)), 0.01);
    const auto outlineMaterial = OutlineMaterial();
    const auto outline = Pass(*software_, maze_->gameObject(), true, outlineMaterial, "_MarkTex");
    EXPECT_EQ(At(*outline, 24, 60), (Rgba8{255, 255, 0, 255}));
    EXPECT_EQ(At(*outline, 30, 60).a, 0);
    EXPECT_LT(Mismatch(*outline->bitmap(), *outlineMaterial->Render(kWidth, kHeight)), 0.02);
}

// The window's renderer draws the passes as the headless one does (the suite runs under xvfb-run).
TEST_F(MaterialPassTest, TheWindowRendererDrawsTheSamePasses) {
    if (!Platform::DisplayAvailable()) GTEST_SKIP() << "no display";
    PlatformOptions options;
    options.width = kWidth;
    options.height = kHeight;
    auto window = SdlPlatform::Open(options);
    ASSERT_NE(window, nullptr);
    Renderer& screen = *window->renderer();
    struct Case {
        const char* what;
        GameObject* source;
        bool tagged;
        std::function<std::shared_ptr<Material>()> make;
        const char* mark;
    };
    const Case cases[] = {
        {"walls", &maze_->gameObject(), true, [this] { return WallMaterial(); }, "_MarkTex"},
        {"outline", &maze_->gameObject(), true, [this] { return OutlineMaterial(); }, "_MarkTex"},
        {"background", &cells_->gameObject(), false, [this] { return BackgroundMaterial(); }, "_MainTex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto headless = Pass(*software_, *c.source, c.tagged, c.make(), c.mark);
        const auto windowed = Pass(screen, *c.source, c.tagged, c.make(), c.mark);
        EXPECT_LT(Mismatch(*headless->bitmap(), *windowed->bitmap()), 0.01);
    }
    Renderer::SetMain(software_.get());
}

}  // namespace
}  // namespace engine
