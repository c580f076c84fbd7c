// Upright textured rectangles are copied rather than rasterised as triangles; the copies must show what
// the triangles would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "../RenderFixture.h"
#include "engine/render/Backends.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/geometry/Mesh.h"

namespace engine {
namespace {

using testing::kSize;
using testing::RenderTest;

// A texture of every kind of texel: opaque, clear and half-seen, in no order.
Bitmap Speckled(int width, int height, bool opaque = false) {
    Bitmap bitmap(width, height);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto channel = [&] { return static_cast<std::uint8_t>(random() % 256); };
            const int kind = static_cast<int>(random() % 4);
            const std::uint8_t alpha = opaque || kind == 1 ? 255 : kind == 0 ? 0 : channel();
            bitmap.Set(x, y, {channel(), channel(), channel(), alpha});
        }
    }
    bitmap.Touch();
    return bitmap;
}

// Each texel says where it is: red counts columns, green rows.
Bitmap Numbered(int width, int height) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bitmap.Set(
                x, y, {static_cast<std::uint8_t>(10 * x + 5), static_cast<std::uint8_t>(10 * y + 5), 0, 255});
    }
    bitmap.Touch();
    return bitmap;
}

struct QuadCase {
    std::string name;
    Rect world;
    Vector2 uvTopLeft, uvBottomRight;  // swapped for a mirrored picture
};

// The rectangle as the UI builds it (two triangles from one corner), or as four triangles around its
// middle, which no copy stands in for.
Mesh QuadMesh(const QuadCase& c, Color tint, bool asCopy) {
    const Rect& r = c.world;
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    const Vector2 uvs[4] = {{c.uvTopLeft.x, c.uvBottomRight.y},
                            {c.uvBottomRight.x, c.uvBottomRight.y},
                            {c.uvBottomRight.x, c.uvTopLeft.y},
                            {c.uvTopLeft.x, c.uvTopLeft.y}};
    Mesh mesh;
    if (asCopy) {
        mesh.AddQuad(corners, uvs, tint);
        return mesh;
    }
    const Vertex middle{{(r.xMin() + r.xMax()) / 2, (r.yMin() + r.yMax()) / 2},
                        tint,
                        {(c.uvTopLeft.x + c.uvBottomRight.x) / 2, (c.uvTopLeft.y + c.uvBottomRight.y) / 2}};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        mesh.AddTriangle(middle, {corners[i], tint, uvs[i]}, {corners[j], tint, uvs[j]});
    }
    return mesh;
}

// Draws the mesh over a backdrop of bands, clipped or not, and reads the screen, or the picture when the
// drawing goes into one.
Bitmap DrawOverBands(Renderer& renderer, const Mesh& mesh, const Bitmap& texture,
                     const std::optional<Rect>& clip, RenderTexture* into = nullptr) {
    if (into) renderer.BeginTexture(*into);
    renderer.Clear(Color(0.1f, 0.2f, 0.3f, 1));
    for (int band = 0; band < 10; ++band)
        renderer.FillRect({static_cast<float>(band * 20), 0, 10, kSize}, Color(0.9f, 0.6f, 0.2f, 1),
                          std::nullopt);
    renderer.DrawMesh(mesh, &texture, clip);
    if (into) {
        renderer.EndTexture();
        return *into->bitmap();
    }
    auto screen = renderer.ReadScreen();
    EXPECT_TRUE(screen.ok());
    renderer.Present();
    return screen.ok() ? *screen : Bitmap();
}

int Difference(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

const std::vector<QuadCase>& Cases() {
    static const std::vector<QuadCase> cases = {
        {"stretched", {20, 30, 150, 100}, {0, 0}, {1, 1}},
        {"shrunk", {40, 40, 11, 7}, {0, 0}, {1, 1}},
        {"part, off whole pixels", {12.3f, 20.6f, 97.5f, 61.2f}, {4.0f / 16, 3.0f / 12}, {13.0f / 16, 1}},
        {"mirrored across", {20, 30, 150, 100}, {1, 0}, {0, 1}},
        {"mirrored upside down", {20, 30, 150, 100}, {0, 1}, {1, 0}},
        {"mirrored both ways", {33.5f, 8.25f, 120, 150}, {1, 1}, {0, 0}},
    };
    return cases;
}

// The copy covers the pixels the triangles cover and shows each the texel they show, or its neighbour
// where a texel edge falls: the triangles take their texels from whole-texel corners and squeeze the span
// between them, which moves an edge by up to a texel; the copy spreads the texels evenly, as the copy of a
// single-rectangle image always has. So it is on the screen and inside a picture (the renderer's own
// copies there).
TEST_F(RenderTest, CopiedRectanglesShowTheTexelsTheirTrianglesShow) {
    const Bitmap texture = Numbered(16, 12);
    RenderTexture picture(kSize, kSize);
    std::vector<std::pair<QuadCase, RenderTexture*>> all;
    for (RenderTexture* into : {static_cast<RenderTexture*>(nullptr), &picture}) {
        for (const QuadCase& c : Cases()) all.push_back({c, into});
    }
    for (const auto& [c, into] : all) {
        SCOPED_TRACE(c.name + (into ? " in a picture" : " on the screen"));
        const Bitmap copied =
            DrawOverBands(*renderer_, QuadMesh(c, Color::white(), true), texture, std::nullopt, into);
        const Bitmap drawn =
            DrawOverBands(*renderer_, QuadMesh(c, Color::white(), false), texture, std::nullopt, into);
        int covered = 0, edges = 0, same = 0, far = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const Rgba8 p = copied.At(x, y), q = drawn.At(x, y);
                const bool inP = p.b == 0, inQ = q.b == 0;  // the bands have blue
                if (inP != inQ) {
                    ++edges;
                    continue;
                }
                if (!inP) continue;
                ++covered;
                same += p == q ? 1 : 0;
                if (std::abs(p.r - q.r) > 10 || std::abs(p.g - q.g) > 10) ++far;
            }
        }
        EXPECT_GT(covered, 0);
        // Coverage differs at most along the rectangle's outline; a good part of the pixels show the very
        // texel, and next to none one more than a texel away.
        EXPECT_LE(edges, static_cast<int>(2 * (c.world.width + c.world.height)) + 4);
        EXPECT_GE(same, covered / 6);
        EXPECT_LE(far, covered / 50);
    }
}

// Tints and translucent texels blend as the triangles blend them, to a step of rounding.
TEST_F(RenderTest, CopiedRectanglesBlendTintsAndAlphaAsTheirTrianglesDo) {
    const QuadCase quad{"one texel stretched", {20.5f, 30.25f, 150, 100}, {0, 0}, {1, 1}};
    const QuadCase mirrored{"one texel mirrored", {20.5f, 30.25f, 150, 100}, {1, 1}, {0, 0}};
    RenderTexture picture(kSize, kSize);
    for (const Rgba8 texel : {Rgba8{200, 100, 50, 255}, Rgba8{200, 100, 50, 128}, Rgba8{10, 250, 90, 20},
                              Rgba8{255, 255, 255, 0}}) {
        const Bitmap texture(1, 1, texel);
        for (const Color tint : {Color::white(), Color(1, 0.5f, 0.25f, 0.6f), Color(0.2f, 1, 1, 1)}) {
            for (const auto& [c, into] : {std::pair{&quad, static_cast<RenderTexture*>(nullptr)},
                                          std::pair{&mirrored, static_cast<RenderTexture*>(nullptr)},
                                          std::pair{&quad, &picture}, std::pair{&mirrored, &picture}}) {
                SCOPED_TRACE(c->name + " alpha " + std::to_string(texel.a) + " tint " +
                             std::to_string(tint.g) + (into ? " in a picture" : ""));
                const Bitmap copied =
                    DrawOverBands(*renderer_, QuadMesh(*c, tint, true), texture, std::nullopt, into);
                const Bitmap drawn =
                    DrawOverBands(*renderer_, QuadMesh(*c, tint, false), texture, std::nullopt, into);
                int worst = 0;
                for (int y = 75; y < 165; ++y) {  // inside, away from the outline
                    for (int x = 25; x < 165; ++x)
                        worst = std::max(worst, Difference(copied.At(x, y), drawn.At(x, y)));
                }
                EXPECT_LE(worst, 2);
            }
        }
    }
}

// A redraw of part of the screen must give back the very pixels the whole drawing gave, or the seams of
// a changed region would show; several rectangles side by side (a sliced button) leave no gap between them.
TEST_F(RenderTest, CopiedRectanglesDrawTheSamePixelsWhenClippedAndMeetWithoutGaps) {
    const Bitmap texture = Speckled(16, 12);
    Mesh sliced;
    const float xs[4] = {17.4f, 29.9f, 150.2f, 163.7f};
    const float us[4] = {0, 4.0f / 16, 12.0f / 16, 1};
    for (int i = 0; i < 3; ++i) {
        const Vector2 corners[4] = {{xs[i], 40.5f}, {xs[i + 1], 40.5f}, {xs[i + 1], 121.3f}, {xs[i], 121.3f}};
        const Vector2 uvs[4] = {{us[i], 1}, {us[i + 1], 1}, {us[i + 1], 0}, {us[i], 0}};
        sliced.AddQuad(corners, uvs, Color(1, 1, 1, 0.8f));
    }
    const Bitmap whole = DrawOverBands(*renderer_, sliced, texture, std::nullopt);
    const Rect part{25, 60, 60, 33};
    const Bitmap clipped = DrawOverBands(*renderer_, sliced, texture, part);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= 25 && x < 85 && kSize - 1 - y >= 60 && kSize - 1 - y < 93;
            if (!inside) continue;
            ASSERT_EQ(whole.At(x, y), clipped.At(x, y)) << x << "," << y;
        }
    }
    // Opaque pieces cover every pixel of a row through them: none between two pieces is left out.
    const Bitmap opaque = Speckled(16, 12, true);
    for (Vertex& v : sliced.vertices) v.color = Color::white();
    const Bitmap under = DrawOverBands(*renderer_, Mesh{}, opaque, std::nullopt);
    const Bitmap covered = DrawOverBands(*renderer_, sliced, opaque, std::nullopt);
    const int row = kSize - 1 - 80;
    for (int x = 18; x < 163; ++x) EXPECT_FALSE(covered.At(x, row) == under.At(x, row)) << x;
}

}  // namespace
}  // namespace engine
