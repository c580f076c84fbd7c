#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "../RenderFixture.h"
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

}  // namespace
}  // namespace engine
