#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "UiFixture.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Backends.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/geometry/PolygonClip.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Text.h"

namespace engine {
namespace {

constexpr int kSize = 200;

class RenderTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Screen::SetSize(kSize, kSize);
        renderer_ = CreateSoftwareRenderer({kSize, kSize});
        ASSERT_NE(renderer_, nullptr);
        Renderer::SetMain(renderer_.get());
        UiSystem::Get().backgroundColor = Color::black();
    }
    void TearDown() override {
        Renderer::SetMain(nullptr);
        renderer_.reset();
        UiFixture::TearDown();
    }

    Bitmap Frame() {
        Step();
        auto pixels = renderer_->ReadScreen();
        EXPECT_TRUE(pixels.ok()) << pixels.error();
        return pixels.ok() ? *pixels : Bitmap();
    }
    // Pixel at a UI point (y up).
    static Rgba8 At(const Bitmap& b, int x, int y) { return b.At(x, kSize - 1 - y); }

    Image& MakeImage(GameObject& parent, const std::string& name, Rect world, Color color,
                     std::shared_ptr<Sprite> sprite = nullptr) {
        RectTransform& rt = MakeRect(parent, name, {0, 0}, {0, 0}, {0, 0}, {world.x, world.y}, world.size());
        auto& image = rt.gameObject().AddComponent<Image>();
        image.color = color;
        image.sprite = std::move(sprite);
        return image;
    }

    std::unique_ptr<Renderer> renderer_;
};

TEST_F(RenderTest, ImageTextButtonAndMaskedRenderTextureReachTheScreen) {
    Canvas& canvas = MakeCanvas();
    canvas.gameObject().AddComponent<GraphicRaycaster>();
    GameObject& root = canvas.gameObject();

    MakeImage(root, "Panel", {10, 140, 80, 50}, Color(1, 0, 0), ShapeSprites::RoundedRect(80, 50, 12));
    Image& buttonImage = MakeImage(root, "PlayButton", {110, 140, 80, 50}, Color(0, 0, 1));
    buttonImage.gameObject().AddComponent<Button>();
    RectTransform& label =
        MakeRect(buttonImage.gameObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& text = label.gameObject().AddComponent<Text>();
    text.text = "Play";
    text.fontSize = 28;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::white();

    // An off-screen canvas draws a circle into a texture every frame; the screen shows a yellow
    // picture through that circle.
    auto target = std::make_shared<RenderTexture>(80, 80);
    GameObject& rtCanvasObject = Make("RTCanvas");
    rtCanvasObject.AddComponent<RectTransform>();
    auto& rtCanvas = rtCanvasObject.AddComponent<Canvas>();
    rtCanvas.targetTexture = target;
    MakeImage(rtCanvasObject, "Circle", {0, 0, 80, 80}, Color(0, 1, 0), ShapeSprites::Circle(80));

    auto material = std::make_shared<Material>("UI/MaskedTexture");
    material->SetTexture("_MainTex", std::make_shared<Bitmap>(4, 4, Rgba8{255, 255, 0, 255}));
    material->SetTexture("_MarkTex", target->bitmap());
    RectTransform& boardRect = MakeRect(root, "BoardImage", {0, 0}, {0, 0}, {0, 0}, {60, 20}, {80, 80});
    auto& board = boardRect.gameObject().AddComponent<RawImage>();
    board.material = material;

    Frame();  // the texture is drawn in this frame, the board picture shows it from now on
    const Bitmap frame = Frame();
    ASSERT_FALSE(frame.empty());

    const Rgba8 panel = At(frame, 50, 165);
    EXPECT_GT(panel.r, 200);
    EXPECT_LT(panel.g, 40);
    // The rounded corner leaves the very corner of the panel dark.
    EXPECT_LT(At(frame, 10, 189).r, 100);

    // The label is white on blue: some pixels of the button are much brighter in red than plain blue.
    int bright = 0;
    for (int y = 140; y < 190; ++y) {
        for (int x = 110; x < 190; ++x) bright += At(frame, x, y).r > 180 ? 1 : 0;
    }
    EXPECT_GT(bright, 30);
    EXPECT_GT(At(frame, 112, 142).b, 200);  // the button's corner is plain blue

    const Rgba8 inside = At(frame, 100, 60);  // centre of the circle
    EXPECT_GT(inside.r, 200);
    EXPECT_GT(inside.g, 200);
    EXPECT_LT(inside.b, 60);
    const Rgba8 outside = At(frame, 62, 22);  // corner of the picture, outside the circle
    EXPECT_LT(outside.r + outside.g + outside.b, 40);
    EXPECT_EQ(target->bitmap()->At(40, 40).g, 255);

    // The same frame, written as a PNG and read back.
    const auto file = dataDir() / "frame.png";
    ASSERT_TRUE(frame.SavePng(file).ok());
    auto loaded = Bitmap::LoadPng(file);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded->At(100, kSize - 1 - 60), frame.At(100, kSize - 1 - 60));
}

TEST_F(RenderTest, MasksClipCanvasGroupsDimAndSiblingOrderDecidesWhatIsOnTop) {
    Canvas& canvas = MakeCanvas();
    GameObject& root = canvas.gameObject();
    Image& window = MakeImage(root, "Window", {50, 50, 100, 100}, Color(0, 0, 1));
    window.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    RectTransform& wide = MakeRect(window.gameObject(), "Wide", {0, 0}, {0, 0}, {0, 0}, {-50, 0}, {200, 100});
    wide.gameObject().AddComponent<Image>().color = Color(1, 0, 0);

    Image& under = MakeImage(root, "Under", {0, 0, 40, 40}, Color(0, 1, 0));
    Image& over = MakeImage(root, "Over", {20, 0, 40, 40}, Color(1, 1, 1));
    auto& group = over.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;

    Bitmap frame = Frame();
    EXPECT_GT(At(frame, 100, 100).r, 200);     // the wide child inside the mask
    EXPECT_LT(At(frame, 30, 100).r, 20);       // and clipped outside it
    EXPECT_LT(At(frame, 100, 100).b, 20);      // the mask's own graphic is hidden
    EXPECT_NEAR(At(frame, 30, 10).r, 128, 3);  // half-transparent white over green
    EXPECT_GT(At(frame, 30, 10).g, 180);
    EXPECT_EQ(At(frame, 10, 10).g, 255);

    under.transform().SetAsLastSibling();
    frame = Frame();
    EXPECT_EQ(At(frame, 30, 10).r, 0);
    EXPECT_EQ(At(frame, 30, 10).g, 255);
}

TEST_F(RenderTest, FilledImagesDrawOnlyTheirPart) {
    Canvas& canvas = MakeCanvas();
    Image& bar = MakeImage(canvas.gameObject(), "Bar", {0, 100, 200, 20}, Color(1, 1, 1));
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    Image& clock = MakeImage(canvas.gameObject(), "Clock", {50, 0, 100, 100}, Color(1, 1, 1));
    clock.type = Image::Type::Filled;
    clock.fillMethod = Image::FillMethod::Radial360;
    clock.fillOrigin = 2;  // from the top, clockwise
    clock.fillAmount = 0.25f;

    const Bitmap frame = Frame();
    EXPECT_EQ(At(frame, 40, 110).r, 255);
    EXPECT_EQ(At(frame, 60, 110).r, 0);
    EXPECT_EQ(At(frame, 125, 75).r, 255);  // the top-right quarter
    EXPECT_EQ(At(frame, 75, 75).r, 0);
    EXPECT_EQ(At(frame, 125, 25).r, 0);

    // Nearly full and textured: a texture coordinate rounded a hair below zero once lost the whole fan.
    auto white = std::make_shared<Bitmap>(16, 16, Rgba8{255, 255, 255, 255});
    clock.sprite = std::make_shared<Sprite>("ring", white);
    for (float amount : {0.9f, 0.95f, 0.98f, 0.99f}) {
        clock.fillAmount = amount;
        const Bitmap textured = Frame();
        EXPECT_EQ(At(textured, 75, 75).r, 255) << amount;
        EXPECT_EQ(At(textured, 125, 25).r, 255) << amount;
    }

    // An amount that is no number (read from a damaged store) draws nothing and is no hit target; one
    // beyond the ends draws as the end it passed.
    for (const auto& [amount, drawn] :
         {std::pair{std::numeric_limits<float>::quiet_NaN(), 0},
          std::pair{-std::numeric_limits<float>::infinity(), 0},
          std::pair{std::numeric_limits<float>::infinity(), 255}, std::pair{7.0f, 255}}) {
        bar.fillAmount = amount;
        clock.fillAmount = amount;
        const Bitmap drawnFrame = Frame();
        EXPECT_EQ(At(drawnFrame, 150, 110).r, drawn) << amount;
        EXPECT_EQ(At(drawnFrame, 75, 75).r, drawn) << amount;
        EXPECT_EQ(bar.FilledOutline().empty(), drawn == 0) << amount;
    }
}

TEST_F(RenderTest, TiledImagesRepeatTheSpriteAtItsPixelSize) {
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    // An 8 x 4 sprite, red on the left half and green on the right, over a 20 x 6 rectangle.
    auto stripe = std::make_shared<Bitmap>(8, 4);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 4; ++y) stripe->Set(x, y, x < 4 ? red : green);
    }
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.gameObject(), "Tiles", {10, 10, 20, 6}, Color::white(),
              std::make_shared<Sprite>("stripe", stripe))
        .type = Image::Type::Tiled;
    // Bordered, 16 x 16 with a border of 4: the corners keep their pixels and the middle (white, then
    // green) repeats at its own size instead of stretching.
    auto framed = std::make_shared<Bitmap>(16, 16, blue);
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x) framed->Set(x, y, x < 8 ? white : green);
    }
    MakeImage(canvas.gameObject(), "Framed", {50, 50, 24, 24}, Color::white(),
              std::make_shared<Sprite>("frame", framed, Rect(0, 0, 16, 16), SpriteBorder{4, 4, 4, 4}))
        .type = Image::Type::Tiled;

    const Bitmap frame = Frame();
    struct Probe {
        int x, y;
        Rgba8 expected;
    };
    const Probe probes[] = {
        {11, 11, red},
        {12, 11, red},
        {15, 11, green},
        {16, 11, green},  // the first copy
        {19, 11, red},
        {20, 11, red},
        {23, 11, green},
        {24, 11, green},  // the second
        {27, 11, red},
        {28, 11, red},             // the third, cut after its red half
        {30, 11, {0, 0, 0, 255}},  // nothing past the rectangle
        {11, 15, red},
        {15, 15, green},  // the rows repeat every four units
        {51, 51, blue},
        {51, 62, blue},
        {72, 62, blue},  // corners and edges
        {56, 62, white},
        {60, 62, green},
        {64, 62, white},
        {68, 62, green},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(At(frame, p.x, p.y), p.expected);
    }
}

TEST_F(RenderTest, CameraCanvasesDrawIntoTheCameraTextureOrItsViewport) {
    GameObject& cameraObject = Make("RTCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = Color(0, 0, 1, 1);
    camera.targetTexture = std::make_shared<RenderTexture>(50, 40);

    auto makeCameraCanvas = [&](const char* name, int order) -> GameObject& {
        GameObject& object = Make(name);
        object.AddComponent<RectTransform>();
        auto& canvas = object.AddComponent<Canvas>();
        canvas.renderMode = RenderMode::ScreenSpaceCamera;
        canvas.worldCamera = &camera;
        canvas.sortingOrder = order;
        return object;
    };
    GameObject& upper = makeCameraCanvas("Upper", 1);
    GameObject& lower = makeCameraCanvas("Lower", 0);
    MakeImage(upper, "Dot", {0, 0, 10, 10}, Color(1, 0, 0));
    MakeImage(lower, "Cover", {0, 0, 20, 20}, Color(0, 1, 0));
    const Bitmap screen = Frame();
    const Bitmap& texture = *camera.targetTexture->bitmap();
    EXPECT_EQ(texture.At(5, 35), (Rgba8{255, 0, 0, 255}));  // the higher order on top
    EXPECT_EQ(texture.At(15, 35), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(texture.At(40, 5), (Rgba8{0, 0, 255, 255}));  // cleared to the camera's colour
    EXPECT_EQ(At(screen, 5, 5), (Rgba8{0, 0, 0, 255}));     // nothing of it on the screen

    // Without a texture the camera shows its canvases in its viewport (kept inside the safe area).
    camera.targetTexture = nullptr;
    camera.rect = {0.5f, 0, 0.5f, 1};
    RectTransform& full = MakeRect(lower, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Frame();
    testing::ExpectNear(full.worldRect(), {100, 0, 100, 200});
    const Bitmap viewport = Frame();
    EXPECT_EQ(At(viewport, 105, 5), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(viewport, 5, 5), (Rgba8{0, 0, 0, 255}));

    camera.SetEnabled(false);
    EXPECT_EQ(At(Frame(), 105, 5), (Rgba8{0, 0, 0, 255}));
}

TEST_F(RenderTest, ASubtreeDrawsIntoATextureWithOnlyTheObjectsItsFilterTakes) {
    Canvas& canvas = MakeCanvas();
    RectTransform& board =
        MakeRect(canvas.gameObject(), "Maze", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {40, 40});
    Image& wall = MakeImage(board.gameObject(), "Wall", {0, 0, 20, 40}, Color(1, 0, 0));
    wall.gameObject().SetTag("RenderTexture");
    Image& marker = MakeImage(board.gameObject(), "Marker", {20, 0, 20, 20}, Color(0, 1, 0));
    Image& inside = MakeImage(marker.gameObject(), "InsideMarker", {-20, 20, 20, 20}, Color(0, 0, 1));
    inside.gameObject().SetTag("RenderTexture");  // under an untagged object: left out with it
    Step();

    RenderTexture texture(40, 40);
    const Bitmap& pixels = *texture.bitmap();
    // A filter by tag takes the same objects as a function asking for the tag.
    for (const ObjectFilter& filter :
         {ObjectFilter([](const GameObject& o) { return o.CompareTag("RenderTexture"); }),
          ObjectFilter::Tagged("RenderTexture")}) {
        UiSystem::Get().RenderSubtree(*renderer_, board.gameObject(), texture, board.worldRect(),
                                      Color::clear(), filter);
        EXPECT_EQ(pixels.At(5, 35), (Rgba8{255, 0, 0, 255}));
        EXPECT_EQ(pixels.At(30, 35).a, 0);                    // the marker
        EXPECT_EQ(pixels.At(5, 5), (Rgba8{255, 0, 0, 255}));  // the marker's child would cover the wall here
        EXPECT_EQ(filter(inside.gameObject()), true);
        EXPECT_EQ(filter(marker.gameObject()), false);
    }
    UiSystem::Get().RenderSubtree(*renderer_, board.gameObject(), texture, board.worldRect());
    EXPECT_EQ(pixels.At(30, 35), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(pixels.At(5, 5), (Rgba8{0, 0, 255, 255}));
}

TEST_F(RenderTest, ASubtreeCanDrawWhatIsSwitchedOffOnScreen) {
    Canvas& canvas = MakeCanvas();
    RectTransform& board =
        MakeRect(canvas.gameObject(), "Maze", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {40, 40});
    Image& floor = MakeImage(board.gameObject(), "Floor", {20, 0, 20, 20}, Color(0, 0, 1));
    Image& wall = MakeImage(board.gameObject(), "Wall", {0, 0, 20, 40}, Color(1, 0, 0));
    wall.gameObject().SetTag("RenderTexture");
    Image& off = MakeImage(wall.gameObject(), "Off", {0, 0, 10, 10}, Color(0, 1, 0));
    off.gameObject().SetTag("RenderTexture");
    off.gameObject().SetActive(false);                      // an inactive object stays out
    Image& own = board.gameObject().AddComponent<Image>();  // the root's own graphic, switched off: never
    own.color = Color(1, 1, 0);
    own.SetEnabled(false);
    floor.SetEnabled(false);
    wall.SetEnabled(false);
    board.gameObject().SetActive(false);
    Step();
    const auto tagged = [](const GameObject& o) { return o.CompareTag("RenderTexture"); };

    RenderTexture texture(40, 40);
    const Bitmap& pixels = *texture.bitmap();
    const Rgba8 none{0, 0, 0, 0}, red{255, 0, 0, 255};
    struct Case {
        SubtreeSwitchedOff drawn;
        Rgba8 wall;
    };
    for (const Case& c : {Case{{}, none}, Case{{.root = true}, none}, Case{{.includedGraphics = true}, none},
                          Case{{.root = true, .includedGraphics = true}, red}}) {
        UiSystem::Get().RenderSubtree(*renderer_, board.gameObject(), texture, board.worldRect(),
                                      Color::clear(), tagged, c.drawn);
        EXPECT_EQ(pixels.At(5, 35), c.wall) << c.drawn.root << c.drawn.includedGraphics;
        EXPECT_EQ(pixels.At(30, 35), none);  // the untagged floor
    }
    // Without a filter every descendant is taken.
    UiSystem::Get().RenderSubtree(*renderer_, board.gameObject(), texture, board.worldRect(), Color::clear(),
                                  {}, {.root = true, .includedGraphics = true});
    EXPECT_EQ(pixels.At(30, 35), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(pixels.At(5, 35), red);
    EXPECT_EQ(pixels.At(30, 5), none);
    // Nothing was switched for it, so the screen shows none of it.
    EXPECT_FALSE(board.gameObject().activeSelf());
    EXPECT_FALSE(wall.enabled());
}

TEST_F(RenderTest, APictureKeepsItsPlainTrianglesInItsOwnCoordinatesFilledOrDrawn) {
    // One mesh: a rectangle on whole pixels (filled), a slanted quad and a lone triangle (drawn).
    Mesh mesh;
    const Vector2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Vector2 slanted[4] = {{20, 0}, {30, 0}, {35, 10}, {25, 10}};
    mesh.AddQuad(square, square, Color(1, 0, 0));
    mesh.AddQuad(slanted, slanted, Color(0, 0, 1));
    mesh.AddTriangle({{0, 12}, Color(0, 1, 0), {}}, {{8, 12}, Color(0, 1, 0), {}},
                     {{0, 20}, Color(0, 1, 0), {}});
    const Vector2 corners[] = {{0, 0},   {10, 0},  {10, 10}, {0, 10}, {20, 0}, {30, 0},
                               {35, 10}, {25, 10}, {0, 12},  {8, 12}, {0, 20}};
    for (const bool wholeRectanglesOnly : {false, true}) {
        Mesh drawn = mesh;
        std::size_t count = std::size(corners);
        if (wholeRectanglesOnly) {
            drawn.vertices.resize(4);
            drawn.indices.resize(6);
            count = 4;
        }
        RenderTexture texture(40, 20);
        renderer_->BeginTexture(texture);
        renderer_->Clear(Color::clear());
        renderer_->DrawMesh(drawn, nullptr, std::nullopt);
        renderer_->EndTexture();

        const Mesh* kept = renderer_->SourceGeometry(*texture.bitmap());
        ASSERT_NE(kept, nullptr);
        ASSERT_EQ(kept->vertices.size(), count);
        EXPECT_EQ(kept->indices.size(), wholeRectanglesOnly ? 6u : 15u);
        for (std::size_t i = 0; i < count; ++i) {
            const Vector2 uv{corners[i].x / 40, 1 - corners[i].y / 20};
            EXPECT_FLOAT_EQ(kept->vertices[i].position.x, uv.x) << i;
            EXPECT_FLOAT_EQ(kept->vertices[i].position.y, uv.y) << i;
            EXPECT_TRUE(kept->vertices[i].uv == uv) << i;
        }
        const Bitmap& pixels = *texture.bitmap();
        EXPECT_EQ(pixels.At(5, 15), (Rgba8{255, 0, 0, 255}));
        const Rgba8 none{}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
        EXPECT_EQ(pixels.At(27, 14), wholeRectanglesOnly ? none : blue);
        EXPECT_EQ(pixels.At(2, 5), wholeRectanglesOnly ? none : green);
        EXPECT_EQ(pixels.At(15, 15).a, 0);
    }
}

TEST_F(RenderTest, ACanvasInsideTheUiCanDrawIntoATexture) {
    Canvas& canvas = MakeCanvas();
    RectTransform& holder =
        MakeRect(canvas.gameObject(), "Holder", {0, 0}, {0, 0}, {0, 0}, {120, 70}, {10, 10});
    auto target = std::make_shared<RenderTexture>(30, 30);
    GameObject& inner = GameObject::Create("RTCanvas", &holder.gameObject());
    inner.AddComponent<RectTransform>();
    inner.AddComponent<Canvas>().targetTexture = target;
    MakeImage(inner, "Corner", {0, 0, 10, 10}, Color(1, 0, 0));
    const Bitmap screen = Frame();
    EXPECT_EQ(target->bitmap()->At(5, 25), (Rgba8{255, 0, 0, 255}));  // bottom-left of the texture
    EXPECT_EQ(target->bitmap()->At(25, 5).a, 0);
    EXPECT_EQ(At(screen, 125, 75), (Rgba8{0, 0, 0, 255}));  // and not on the screen
}

// Plain drawing into a texture is kept until its pixels are needed; whatever needs them first (drawing the
// texture, a textured draw into it, a read, settling it) sees everything in the order it was drawn.
TEST_F(RenderTest, PlainDrawingIntoATextureShowsInOrderWheneverItIsNeeded) {
    const auto triangle = [](Color color) {
        Mesh mesh;
        mesh.AddTriangle({{0, 0}, color, {}}, {{20, 0}, color, {}}, {{0, 20}, color, {}});
        return mesh;
    };
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255};
    const Bitmap sprite(20, 20, white);
    for (const char* reader : {"drawn", "read", "settled"}) {
        SCOPED_TRACE(reader);
        RenderTexture marks(20, 20);
        renderer_->BeginTexture(marks);
        renderer_->Clear(Color(0, 1, 0, 1));
        renderer_->DrawMesh(triangle(Color(1, 0, 0)), nullptr, std::nullopt);  // lower-left half
        renderer_->FillRect({10, 0, 10, 10}, Color(0, 0, 1), std::nullopt);    // over its lower-right part
        // A textured draw needs what is under it first; the plain draw after it stays on top.
        renderer_->DrawTexture(sprite, {0, 0, 1, 1}, {0, 15, 5, 5}, Color::white(), std::nullopt);
        renderer_->FillRect({2, 17, 1, 1}, Color(0, 0, 1), std::nullopt);
        renderer_->EndTexture();
        if (std::string(reader) == "settled") renderer_->SettleTexture(marks);
        Bitmap pixels;
        if (std::string(reader) == "drawn") {
            RenderTexture copy(20, 20);
            renderer_->BeginTexture(copy);
            renderer_->Clear(Color::clear());
            renderer_->DrawTexture(*marks.bitmap(), {0, 0, 1, 1}, {0, 0, 20, 20}, Color::white(),
                                   std::nullopt);
            renderer_->EndTexture();
            pixels = *copy.bitmap();
        } else {
            pixels = *marks.bitmap();
        }
        // Rows run downwards in the bitmap.
        EXPECT_EQ(pixels.At(3, 12), red);
        EXPECT_EQ(pixels.At(15, 15), blue);
        EXPECT_EQ(pixels.At(18, 2), green);
        EXPECT_EQ(pixels.At(1, 1), white);
        EXPECT_EQ(pixels.At(2, 2), blue);
    }
    // A clear covers what was drawn before it, in the same drawing or any earlier one, however it was drawn.
    RenderTexture covered(20, 20);
    renderer_->BeginTexture(covered);
    renderer_->DrawMesh(triangle(Color(1, 0, 0)), nullptr, std::nullopt);
    renderer_->Clear(Color(0, 0, 1, 1));
    renderer_->EndTexture();
    EXPECT_EQ(covered.bitmap()->At(3, 12), blue);
    for (int drawing = 0; drawing < 3; ++drawing) {
        renderer_->BeginTexture(covered);
        renderer_->Clear(Color::clear());
        if (drawing == 0)
            renderer_->DrawTexture(sprite, {0, 0, 1, 1}, {12, 12, 6, 6}, Color::white(), std::nullopt);
        if (drawing == 1) renderer_->FillRect({1, 1, 3, 3}, Color(1, 0, 0), std::nullopt);
        renderer_->EndTexture();
        if (drawing == 1) {
            EXPECT_EQ(covered.bitmap()->At(15, 5).a, 0);  // the sprite of the drawing before
            EXPECT_EQ(covered.bitmap()->At(2, 17), red);
        }
    }
    EXPECT_EQ(covered.bitmap()->At(2, 17).a, 0);
    EXPECT_EQ(covered.bitmap()->At(15, 5).a, 0);
}

// A picture's pixels are made only when first read: until then, and after a drawing whose read-back was
// dropped for the next drawing, they read as clear pixels of its size.
TEST_F(RenderTest, APictureNotYetReadHasClearPixelsOfItsSize) {
    RenderTexture picture(6, 4);
    EXPECT_EQ(picture.bitmap()->pixels().size(), 24u);
    EXPECT_EQ(picture.bitmap()->At(5, 3).a, 0);
    picture.Resize(3, 2);
    picture.bitmap()->Fill({1, 2, 3, 255});
    EXPECT_EQ(picture.bitmap()->pixels().size(), 6u);
    EXPECT_EQ(picture.bitmap()->At(2, 1), (Rgba8{1, 2, 3, 255}));
    RenderTexture drawn(8, 8);
    renderer_->BeginTexture(drawn);
    renderer_->Clear(Color(1, 0, 0, 1));
    renderer_->EndTexture();
    renderer_->BeginTexture(drawn);
    EXPECT_EQ(drawn.bitmap()->pixels().size(), 64u);
    renderer_->Clear(Color(0, 0, 1, 1));
    renderer_->EndTexture();
    EXPECT_EQ(drawn.bitmap()->At(7, 7), (Rgba8{0, 0, 255, 255}));
    // A new target starts clear, so a clear to nothing may be left out: what it draws shows on nothing.
    RenderTexture fresh(9, 7);
    renderer_->BeginTexture(fresh);
    renderer_->FillRect({1, 1, 2, 2}, Color(0, 1, 0, 1), std::nullopt);
    renderer_->Clear(Color::clear());
    renderer_->FillRect({3, 3, 2, 2}, Color(0, 1, 0, 1), std::nullopt);
    renderer_->EndTexture();
    int shown = 0;
    for (const Rgba8& p : fresh.bitmap()->pixels()) shown += p == Rgba8{} ? 0 : 1;
    EXPECT_EQ(shown, 4);
    RenderTexture unclearedFresh(9, 7);
    renderer_->BeginTexture(unclearedFresh);
    renderer_->EndTexture();
    for (const Rgba8& p : unclearedFresh.bitmap()->pixels()) ASSERT_EQ(p, Rgba8{});
    // A new picture that takes over the texture of one that is gone starts clear all the same.
    for (int round = 0; round < 2; ++round) {
        auto gone = std::make_unique<RenderTexture>(9, 7);
        renderer_->BeginTexture(*gone);
        renderer_->Clear(Color(1, 0, 0, 1));
        renderer_->EndTexture();
        EXPECT_EQ(gone->bitmap()->At(4, 4), (Rgba8{255, 0, 0, 255}));
        gone.reset();
        RenderTexture next(9, 7);
        renderer_->BeginTexture(next);
        renderer_->FillRect({1, 1, 2, 2}, Color(0, 1, 0, 1), std::nullopt);
        renderer_->EndTexture();
        int green = 0;
        for (const Rgba8& p : next.bitmap()->pixels()) {
            ASSERT_TRUE(p == Rgba8{} || p == (Rgba8{0, 255, 0, 255}));
            green += p.a == 255 ? 1 : 0;
        }
        EXPECT_EQ(green, 4);
    }
}

// Opaque one-colour triangles drawn into a texture are filled row by row there, and must cover exactly the
// pixels the renderer's own triangles cover on the screen: convex fans of many corners, thin turned bars,
// lone triangles, upright rectangles off the pixel grid, small round corners that whole pixels notch, fans
// that fold back, sweep most of a turn or wind round twice, wall pieces grown as outlines are (hulls of small
// circles, notched by whole pixels, fanned from any corner), and shapes reaching out of the picture or cut by
// a clip.
TEST_F(RenderTest, TrianglesFilledRowByRowCoverTheSamePixelsAsTheRenderersOwn) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-30, kSize + 30), unit(0, 1);
    const Color colour(0.2f, 0.6f, 0.9f);
    const auto fan = [&](Mesh& mesh, const std::vector<Vector2>& corners) {
        const int base = static_cast<int>(mesh.vertices.size());
        for (Vector2 p : corners) mesh.vertices.push_back({p, colour, {}});
        for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i)
            mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
    };
    const auto shape = [&](int kind, Mesh& mesh) {
        const Vector2 centre{at(random), at(random)};
        switch (kind) {
            case 0: {  // a grown wall piece: many corners round a convex outline
                std::vector<Vector2> points;
                const float r = 2 + 40 * unit(random), turn = 6.3f * unit(random);
                for (int i = 0; i < 24; ++i) {
                    const float a = turn + 6.2831853f * static_cast<float>(i) / 24;
                    points.push_back(centre + Vector2{r * std::cos(a), 0.4f * r * std::sin(a)});
                }
                fan(mesh, points);
                break;
            }
            case 1: {  // a thin bar at an angle
                const float a = 6.3f * unit(random), length = 10 + 60 * unit(random),
                            half = 0.5f + 4 * unit(random);
                const Vector2 along{std::cos(a) * length, std::sin(a) * length},
                    across{-std::sin(a) * half, std::cos(a) * half};
                fan(mesh,
                    {centre - across, centre + along - across, centre + along + across, centre + across});
                break;
            }
            case 2:
                fan(mesh, {centre, {at(random), at(random)}, {at(random), at(random)}});
                break;
            case 3: {  // upright, off the grid
                const float w = 3 + 30 * unit(random), h = 3 + 30 * unit(random);
                fan(mesh, {centre, centre + Vector2{w, 0}, centre + Vector2{w, h}, centre + Vector2{0, h}});
                break;
            }
            case 4:  // folds back over itself
                fan(mesh,
                    {centre, centre + Vector2{40, 5}, centre + Vector2{10, 30}, centre + Vector2{45, 35}});
                break;
            case 5: {  // a small grown corner: cut to whole pixels its outline gets notches
                std::vector<Vector2> points;
                const float r = 1.5f + 6 * unit(random);
                for (int i = 0; i < 16; ++i) {
                    const float a = 6.2831853f * static_cast<float>(i) / 16;
                    points.push_back(centre + Vector2{r * std::cos(a), r * std::sin(a)});
                }
                fan(mesh, points);
                break;
            }
            case 7: {  // a curved wall piece grown by a few pixels, as an outline grows it
                const float a0 = 6.3f * unit(random), span = 0.05f + 0.6f * unit(random);
                const float inner = 20 + 80 * unit(random), thick = 1 + 6 * unit(random),
                            reach = 1 + 4 * unit(random);
                const Vector2 start{inner * std::cos(a0), inner * std::sin(a0)};
                std::vector<Vector2> around;
                for (int i = 0; i <= 4; ++i) {
                    const float a = a0 + span * static_cast<float>(i) / 4;
                    for (const float r : {inner, inner + thick}) {
                        const Vector2 corner = centre + Vector2{r * std::cos(a), r * std::sin(a)} - start;
                        for (int c = 0; c < 16; ++c) {
                            const float b = 6.2831853f * static_cast<float>(c) / 16;
                            around.push_back(corner + Vector2{reach * std::cos(b), reach * std::sin(b)});
                        }
                    }
                }
                std::vector<Vector2> hull = ConvexHull(around);
                const auto pivot = std::uniform_int_distribution<std::size_t>(0, hull.size() - 1)(random);
                std::rotate(hull.begin(), hull.begin() + static_cast<std::ptrdiff_t>(pivot), hull.end());
                fan(mesh, hull);
                break;
            }
            case 8: {  // swept most of a turn round the centre: a round cake with a slice cut out of it
                std::vector<Vector2> points{centre};
                const float r = 8 + 40 * unit(random), from = 6.3f * unit(random),
                            sweep = 3.5f + 2.5f * unit(random);
                for (int i = 0; i <= 24; ++i) {
                    const float a = from + sweep * static_cast<float>(i) / 24;
                    points.push_back(centre + Vector2{r * std::cos(a), r * std::sin(a)});
                }
                fan(mesh, points);
                break;
            }
            case 9: {  // a cell floor: an upright rectangle halved along either diagonal, at times less than
                       // a pixel across or on half pixels, its halves sharing corners or repeating them
                const auto side = [&] {
                    return unit(random) < 0.3f ? 1.5f * unit(random) : 2 + 30 * unit(random);
                };
                const float w = side(), h = side();
                const Vector2 corner =
                    unit(random) < 0.5f ? centre
                                        : Vector2{std::round(2 * centre.x) / 2, std::round(2 * centre.y) / 2};
                const Vector2 corners[4] = {corner, corner + Vector2{w, 0}, corner + Vector2{w, h},
                                            corner + Vector2{0, h}};
                const int base = static_cast<int>(mesh.vertices.size());
                const int turn = unit(random) < 0.5f ? 0 : 1;
                const int order[6] = {turn, turn + 1, turn + 2, turn, turn + 2, (turn + 3) % 4};
                const bool shared = unit(random) < 0.7f;
                for (int i = 0; i < (shared ? 4 : 6); ++i)
                    mesh.vertices.push_back({corners[shared ? i : order[i]], colour, {}});
                for (int i = 0; i < 6; ++i) mesh.indices.push_back(base + (shared ? order[i] : i));
                break;
            }
            default: {  // turns one way but winds round twice, as a star
                std::vector<Vector2> points;
                const float r = 10 + 30 * unit(random);
                for (int i = 0; i < 5; ++i) {
                    const float a = 6.2831853f * static_cast<float>(i * 2) / 5;
                    points.push_back(centre + Vector2{r * std::cos(a), r * std::sin(a)});
                }
                fan(mesh, points);
                break;
            }
        }
    };
    RenderTexture texture(kSize, kSize);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        Mesh mesh;
        // An upright rectangle makes the renderer fill its pair of triangles its own way.
        constexpr int kWithoutUpright[] = {0, 1, 2, 4, 5, 5, 7, 7, 7, 8, 6};
        for (int k = 0; k < 11; ++k) shape(round % 5 == 0 ? k % 9 : kWithoutUpright[(round + k) % 11], mesh);
        if (round % 2 == 1) {
            for (int k = 0; k < 12; ++k) shape(9, mesh);
        }
        std::optional<Rect> clip;
        if (round % 4 == 3) clip = Rect{23.5f, 31.25f, 120, 90};
        renderer_->Clear(Color::black());
        renderer_->DrawMesh(mesh, nullptr, clip);
        const auto screen = renderer_->ReadScreen();
        ASSERT_TRUE(screen.ok());
        renderer_->BeginTexture(texture);
        renderer_->Clear(Color::black());
        renderer_->DrawMesh(mesh, nullptr, clip);
        renderer_->EndTexture();
        const Bitmap& drawn = *texture.bitmap();
        int differing = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) differing += drawn.At(x, y) == screen->At(x, y) ? 0 : 1;
        }
        EXPECT_EQ(differing, 0);
    }
}

// The window backend under a display (CI runs the suite under xvfb-run) draws what the surface does.
TEST_F(RenderTest, WindowBackendDrawsTheSameFrame) {
    if (!Platform::DisplayAvailable()) GTEST_SKIP() << "no display";
    PlatformOptions options;
    options.width = kSize;
    options.height = kSize;
    auto window = SdlPlatform::Open(options);
    ASSERT_NE(window, nullptr);
    Renderer::SetMain(window->renderer());
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.gameObject(), "Panel", {10, 10, 50, 50}, Color(1, 0, 0), ShapeSprites::Circle(50));
    auto target = std::make_shared<RenderTexture>(20, 20);
    GameObject& rtCanvas = Make("RTCanvas");
    rtCanvas.AddComponent<RectTransform>();
    rtCanvas.AddComponent<Canvas>().targetTexture = target;
    MakeImage(rtCanvas, "Fill", {0, 0, 20, 20}, Color(0, 1, 0));
    Step();
    auto pixels = window->renderer()->ReadScreen();
    ASSERT_TRUE(pixels.ok()) << pixels.error();
    EXPECT_GT(At(*pixels, 35, 35).r, 200);
    EXPECT_LT(At(*pixels, 11, 11).r, 60);
    EXPECT_EQ(target->bitmap()->At(10, 10).g, 255);
    window->Present();
    Renderer::SetMain(renderer_.get());
}

}  // namespace
}  // namespace engine
