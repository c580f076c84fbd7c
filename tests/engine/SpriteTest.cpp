/*
 * Tests generated shapes, PNG sprites, materials and screen-size events by reading finished pixels
 * and comparing returned pointers. Shape tests go from a ShapeSprites call to the sprite's texture
 * and from there to its bitmap, so both the drawing and the sharing of pixels are observed from
 * outside. The PNG test writes its own files below the fixture's data folder and has to name the
 * assets folder before it loads from it. SpriteAssets keeps loaded sprites between calls, so the
 * fixture empties that cache after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "UiFixture.h"
#include "engine/render/Material.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/render/sprites/SpriteAssets.h"
#include "engine/storage/Paths.h"
#include "engine/ui/widgets/Image.h"

namespace engine {
namespace {

class SpriteTest : public testing::UiFixture {
protected:
    // The cache goes first, while the base fixture is still set up. Without the clearing, a later
    // test asking for the same relative path could be handed a sprite loaded here.
    void TearDown() override {
        SpriteAssets::ClearCache();
        UiFixture::TearDown();
    }
};

// Alpha at a point given as fractions of the picture, y up.
std::uint8_t AlphaAt(const Sprite& s, float fx, float fy) {
    const Bitmap& b = *s.texture();
    // Scaling by size minus one makes 0 and 1 land on the first and last pixel instead of one past
    // the end. Rows are counted from the top, hence 1 - fy. On a 64-pixel circle the point (0.05,
    // 0.05) becomes column 3 (3.15 cut down) and row 59 (59.85 cut down), near the bottom left.
    return b.At(static_cast<int>(fx * (b.width() - 1)), static_cast<int>((1 - fy) * (b.height() - 1))).a;
}

// One shape with a point that must be fully opaque and one that must be fully clear. `make` is a
// plain function pointer, so the lambdas put in it cannot capture anything.
struct ShapeCase {
    const char* what;
    std::shared_ptr<Sprite> (*make)();
    float inX, inY, outX, outY;
};

// The outside points lie within the picture's box but off the shape, so a shape that simply filled
// its box would fail. The ring quarter's two points mirror each other about the vertical middle
// (0.85 and 0.15 at height 0.6): they are about equally far from the centre, and the angle alone
// tells them apart.
TEST_F(SpriteTest, ProceduralShapesCoverTheirInsideOnly) {
    const ShapeCase cases[] = {
        {"rounded rectangle", [] { return ShapeSprites::RoundedRect(100, 60, 20); }, 0.5f, 0.02f, 0.01f,
         0.01f},
        {"circle", [] { return ShapeSprites::Circle(64); }, 0.5f, 0.5f, 0.05f, 0.05f},
        {"pointy hexagon", [] { return ShapeSprites::Hexagon(80, 92); }, 0.5f, 0.95f, 0.05f, 0.95f},
        {"flat hexagon", [] { return ShapeSprites::Hexagon(92, 80, false); }, 0.95f, 0.5f, 0.95f, 0.95f},
        {"triangle up", [] { return ShapeSprites::Triangle(80, 70); }, 0.5f, 0.9f, 0.1f, 0.9f},
        {"triangle down", [] { return ShapeSprites::Triangle(80, 70, false); }, 0.5f, 0.1f, 0.1f, 0.1f},
        {"ring quarter", [] { return ShapeSprites::RingSector(50, 30, 0, 90); }, 0.85f, 0.6f, 0.15f, 0.6f},
        {"ring hole", [] { return ShapeSprites::RingSector(50, 30, 0, 360); }, 0.9f, 0.5f, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sprite = c.make();
        EXPECT_EQ(AlphaAt(*sprite, c.inX, c.inY), 255);
        EXPECT_EQ(AlphaAt(*sprite, c.outX, c.outY), 0);
    }
    // Edges are smoothed, not stepped.
    const auto circle = ShapeSprites::Circle(64);
    // Counts pixels that are neither clear nor opaque. A circle with a hard edge would give 0.
    int partial = 0;
    for (const Rgba8& p : circle->texture()->pixels()) partial += p.a > 0 && p.a < 255 ? 1 : 0;
    EXPECT_GT(partial, 50);
    EXPECT_EQ(ShapeSprites::RoundedRect(100, 60, 20)->border().left, 20);
}

// The expected picture comes from Rasterize with a plain inside test, and whole pixel vectors are
// compared, so a difference of one level in one channel is enough to fail.
TEST_F(SpriteTest, RoundedRectanglesMatchTheirCoverageSampleBySample) {
    // The shortcut for pixels clear of the corners must give what testing every sample gives.
    struct Case {
        int width, height;
        float radius;
    };
    // Besides ordinary boxes these cover a radius beyond half the side (40 on 64, cut to 32), no
    // radius at all, a single pixel with its radius cut to 0.5, and fractional radii.
    const Case cases[] = {{100, 60, 20}, {97, 41, 12.5f}, {64, 64, 40}, {30, 200, 0}, {1, 1, 3}, {7, 90, 3.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " r" << c.radius);
        // A translucent fill with four different channel values also shows up swapped channels or
        // a different rounding.
        const Color fill(0.2f, 0.6f, 0.9f, 0.8f);
        // The limit of half the shorter side keeps r <= w - r and r <= h - r. std::clamp below
        // needs its bounds in that order: 64 wide with an uncut radius of 40 would ask for the
        // range 40 to 24, which is undefined behaviour.
        const float r = std::clamp(c.radius, 0.0f, std::min(c.width, c.height) / 2.0f);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        const auto expected = ShapeSprites::Rasterize(
            c.width, c.height,
            [=](float x, float y) {
                // (cx, cy) is the nearest point of the rectangle shrunk by r on all sides, and a
                // sample is inside when it is within r of it. For 100x60 with r 20, (5, 5) is
                // measured from (20, 20): 225 + 225 = 450 > 400, outside. (50, 1) is measured from
                // (50, 20): 361, inside.
                const float cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            },
            fill);
        EXPECT_EQ(ShapeSprites::RoundedRect(c.width, c.height, c.radius, fill)->texture()->pixels(),
                  expected->pixels());
    }
}

// Screens ask for the same shapes each time they are built: the pixels are drawn once per look, while a
// shape that differs in any way gets its own.
TEST_F(SpriteTest, ShapesWithTheSameLookShareTheirPixels) {
    // The sprites are compared as pointers: two calls give two Sprite objects that hold the same
    // texture, so whoever changes that texture's pixels changes them for both.
    const auto a = ShapeSprites::RoundedRect(64, 40, 14);
    const auto b = ShapeSprites::RoundedRect(64, 40, 14);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(b->border().left, 14);
    const std::vector<Vector2> kite{{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
    // Differs from the kite in one corner, (0.5, 0.6) for (0.5, 1), with the same number of
    // points, so telling polygons apart by size and point count would not be enough.
    const std::vector<Vector2> dart{{0.5f, 0}, {1, 0.5f}, {0.5f, 0.6f}, {0, 0.5f}};
    EXPECT_EQ(ShapeSprites::Polygon(40, 40, kite)->texture(), ShapeSprites::Polygon(40, 40, kite)->texture());
    const std::pair<const char*, std::shared_ptr<Sprite>> others[] = {
        {"other colour", ShapeSprites::RoundedRect(64, 40, 14, Color(1, 0, 0, 1))},
        {"other radius", ShapeSprites::RoundedRect(64, 40, 10)},
        {"other size", ShapeSprites::RoundedRect(40, 64, 14)},
        {"other shape of the same box", ShapeSprites::Polygon(64, 40, kite)},
    };
    for (const auto& [what, other] : others) {
        SCOPED_TRACE(what);
        EXPECT_NE(other->texture(), a->texture());
    }
    EXPECT_NE(ShapeSprites::Polygon(40, 40, kite)->texture(), ShapeSprites::Polygon(40, 40, dart)->texture());
    // These two differ in the third argument alone.
    EXPECT_NE(ShapeSprites::RingSector(48, 30, 0, 180)->texture(),
              ShapeSprites::RingSector(48, 30, 180, 180)->texture());
    // The colour is in the pixels, so a tinted shape keeps its own.
    EXPECT_EQ(ShapeSprites::Circle(32, Color(0, 0, 1, 1))->texture()->pixels()[16 * 32 + 16].b, 255);
}

TEST_F(SpriteTest, PngSpritesComeFromTheAssetsFolderOnly) {
    const auto assets = dataDir() / "assets";
    std::filesystem::create_directories(assets / "images");
    ASSERT_TRUE(Bitmap(6, 4, Rgba8{10, 20, 30, 255}).SavePng(assets / "images" / "coin.png").ok());
    // A real picture next to the assets folder, so the refusals below come from where it lies and
    // not from its absence.
    ASSERT_TRUE(Bitmap(1, 1).SavePng(dataDir() / "secret.png").ok());
    Paths::SetAssetsFolder(assets);

    auto coin = SpriteAssets::Load("images/coin.png");
    ASSERT_TRUE(coin.ok()) << coin.error();
    EXPECT_EQ((*coin)->size(), (Vector2{6, 4}));
    EXPECT_EQ((*coin)->name(), "coin");
    EXPECT_EQ(SpriteAssets::Load("images/coin.png").value(), *coin);  // loaded once

    // A missing file, a path climbing out with "..", an absolute path and an empty path all come
    // back as a failed result, which the caller has to check before using the value.
    EXPECT_FALSE(SpriteAssets::Load("images/missing.png").ok());
    EXPECT_FALSE(SpriteAssets::Load("../secret.png").ok());
    EXPECT_FALSE(SpriteAssets::Load((dataDir() / "secret.png").string()).ok());
    EXPECT_FALSE(SpriteAssets::Load("").ok());

    Canvas& canvas = MakeCanvas();
    auto& image = GameObject::Create("Coin", &canvas.gameObject()).AddComponent<Image>();
    image.sprite = *coin;
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().rect().size(), (Vector2{6, 4}));
}

TEST_F(SpriteTest, MaterialsMaskTileTintAndOutline) {
    auto stripes = std::make_shared<Bitmap>(8, 1);
    for (int x = 0; x < 8; ++x) stripes->Set(x, 0, x < 4 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255});
    // An opaque 4x4 square in columns and rows 2 to 5, with a clear rim two pixels wide for the
    // mask and outline checks.
    auto mark = std::make_shared<Bitmap>(8, 8);
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) mark->Set(x, y, {255, 255, 255, 255});
    }

    Material masked("UI/MaskedTexture");
    masked.SetTexture("_MainTex", stripes);
    masked.SetTexture("_MarkTex", mark);
    // With two copies across, the centre of column 3 is at 3.5 / 8 * 2 = 0.875, in the blue half,
    // and that of column 4 at 1.125, which wraps to 0.125, in the red half. Unscaled, the two
    // colours would be the other way round.
    masked.SetTextureScale("_MainTex", {2, 1});
    auto out = masked.Render(8, 8);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->At(0, 0).a, 0);  // outside the mark
    // Tiled twice across the eight pixels: the right half of the first copy, then the left of the second.
    EXPECT_EQ(out->At(3, 3), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(out->At(4, 3), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(masked.Render(8, 8), out);  // unchanged inputs: the same picture
    // Touch alone makes the next Render return a different picture object, though no pixel of the
    // mark was changed here.
    mark->Touch();
    EXPECT_NE(masked.Render(8, 8), out);

    Material tint("UI/TintedSilhouette");
    tint.SetTexture("_MainTex", mark);
    tint.SetColor("_MainColor", Color(0, 1, 0, 1));
    out = tint.Render(8, 8);
    EXPECT_EQ(out->At(3, 3), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(out->At(0, 0).a, 0);

    Material outline("UI/Outline");
    outline.SetTexture("_MarkTex", mark);
    outline.SetColor("_OutlineColor", Color(1, 0, 0, 1));
    // The mark starts at column 2, so a width of 1 reaches column 1 and leaves column 0 clear.
    outline.SetFloat("_OutlineWidth", 1);
    out = outline.Render(8, 8);
    EXPECT_EQ(out->At(1, 3), (Rgba8{255, 0, 0, 255}));  // the grown edge
    EXPECT_EQ(out->At(3, 3), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(out->At(0, 3).a, 0);

    Material unknown("No/Such");
    EXPECT_NE(unknown.Render(2, 2), nullptr);  // falls back to the default shader
    // A size with a zero side gives null, so callers must be ready for that even with a valid
    // material.
    EXPECT_EQ(unknown.Render(0, 2), nullptr);
}

TEST_F(SpriteTest, ScreenTurnsRaiseOrientationChanges) {
    std::vector<ScreenOrientation> seen;
    int resizes = 0;
    auto turned = Screen::orientationChanged().Subscribe([&](ScreenOrientation o) { seen.push_back(o); });
    auto resized = Screen::resized().Subscribe([&](int, int) { ++resizes; });
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Screen::SetSize(1080, 1920);  // still portrait
    Screen::SetSize(1920, 1080);
    Screen::SetSize(1920, 1080);  // no change, no events
    Screen::SetSize(1000, 1000);  // square counts as portrait
    // The three real changes are 1080x1920, 1920x1080 and 1000x1000. The first keeps portrait, so
    // it counts as a resize but not as a turn, which leaves two entries in `seen`.
    EXPECT_EQ(resizes, 3);
    EXPECT_EQ(seen, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft,
                                                    ScreenOrientation::Portrait}));
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1000, 1000));
}

}  // namespace
}  // namespace engine
