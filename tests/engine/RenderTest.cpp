#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "RenderFixture.h"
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

using testing::kSize;
using testing::RenderTest;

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

// A picture too large for one frame is drawn in parts: drawn in turn, they make the very picture one
// drawing makes, overlaps and half-seen colours blended in the same order.
TEST_F(RenderTest, ASubtreeDrawnInPartsMakesThePictureOneDrawingMakes) {
    Canvas& canvas = MakeCanvas();
    RectTransform& board =
        MakeRect(canvas.gameObject(), "Maze", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {40, 40});
    const Color colours[] = {Color(1, 0, 0, 0.6f), Color(0, 1, 0, 0.5f), Color(0, 0, 1, 0.7f),
                             Color(1, 1, 0, 0.4f), Color(0, 1, 1, 0.8f)};
    for (int i = 0; i < 5; ++i) {
        MakeImage(board.gameObject(), "Wall" + std::to_string(i),
                  {static_cast<float>(i * 5), static_cast<float>(i * 4), 20, 24}, colours[i]);
    }
    Step();
    RenderTexture whole(40, 40);
    UiSystem::Get().RenderSubtree(*renderer_, board.gameObject(), whole, board.worldRect(), Color(0, 0, 0, 1));
    for (std::size_t perPart : {1u, 2u, 3u, 5u, 8u}) {
        SCOPED_TRACE(perPart);
        RenderTexture parts(40, 40);
        // What the texture held before is cleared by the first part only.
        UiSystem::Get().RenderSubtree(*renderer_, board.gameObject(), parts, board.worldRect(), Color(1, 1, 1, 1));
        const int count = UiSystem::Get().RenderSubtreePart(*renderer_, board.gameObject(), parts,
                                                            board.worldRect(), 0, perPart, Color(0, 0, 0, 1));
        EXPECT_EQ(count, static_cast<int>((5 + perPart - 1) / perPart));
        for (int part = 1; part < count; ++part) {
            EXPECT_EQ(UiSystem::Get().RenderSubtreePart(*renderer_, board.gameObject(), parts, board.worldRect(),
                                                        part, perPart, Color(0, 0, 0, 1)),
                      count);
        }
        EXPECT_EQ(parts.bitmap()->pixels(), whole.bitmap()->pixels());
    }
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
