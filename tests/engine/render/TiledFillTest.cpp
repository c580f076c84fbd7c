#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "../UiFixture.h"
#include "engine/render/Backends.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

constexpr int kSize = 64;
constexpr int kColumns = 24, kRows = 20;

// Walls filled with a repeated texture by the software renderer's own road, against the default road of
// cutting them per repeat and drawing the pieces as textured triangles. Every texel says where it is (red:
// column, green: row), so a pixel tells which texel it shows.
class TiledFillTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        renderer_ = CreateSoftwareRenderer({kSize, kSize});
        ASSERT_NE(renderer_, nullptr);
        texture_ = std::make_shared<Bitmap>(kColumns, kRows);
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kColumns; ++x)
                texture_->Set(
                    x, y, {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 12), 200, 255});
        }
    }
    void TearDown() override {
        renderer_.reset();
        UiFixture::TearDown();
    }

    struct Fill {
        Mesh shape;
        MaterialQuad quad;
        Vector2 scale{1, 1}, offset{0, 0};
        std::optional<Rect> clip;
    };

    // Our own road; the default road of pieces per repeat; the same triangles in one plain colour.
    enum class Road { Own, Pieces, Plain };

    void DrawInto(Renderer& r, const Fill& fill, Road road) {
        if (road == Road::Plain) {
            Mesh world = fill.shape;
            for (Vertex& v : world.vertices) {
                v.position = fill.quad.At(v.position);
                v.color = kPlain;
            }
            r.DrawMesh(world, nullptr, fill.clip);
            return;
        }
        const bool drawn =
            road == Road::Own
                ? r.FillTiled(fill.shape, fill.quad, *texture_, fill.scale, fill.offset, fill.clip)
                : r.Renderer::FillTiled(fill.shape, fill.quad, *texture_, fill.scale, fill.offset, fill.clip);
        EXPECT_TRUE(drawn);
    }

    // Draws the fill into a fresh target, after `before` has drawn into it.
    Bitmap Draw(const Fill& fill, Road road, const std::function<void(Renderer&)>& before = {}) {
        RenderTexture target(kSize, kSize);
        renderer_->BeginTexture(target);
        renderer_->Clear(Color::clear());
        if (before) before(*renderer_);
        DrawInto(*renderer_, fill, road);
        renderer_->EndTexture();
        return *target.bitmap();
    }

    // Every texel and the plain colour have this blue, which nothing else drawn here has.
    static bool ShowsTexture(Rgba8 p) { return p.a == 255 && p.b == 200; }
    static constexpr Color kPlain{0, 0, 200 / 255.0f, 1};

    // The texel whose centre-sampled position lies under the centre of pixel (x, y) (rows from the top),
    // repeats counted from the picture's bottom.
    static Vector2 PictureAt(const Fill& fill, int x, int y) {
        const MaterialQuad& q = fill.quad;
        const double wx = x + 0.5 - q.origin.x, wy = kSize - (y + 0.5) - q.origin.y;
        const double det = q.acrossU.x * q.acrossV.y - q.acrossU.y * q.acrossV.x;
        return {static_cast<float>((wx * q.acrossV.y - wy * q.acrossV.x) / det),
                static_cast<float>((q.acrossU.x * wy - q.acrossU.y * wx) / det)};
    }
    static bool Shown(const Fill& fill, int x, int y) {
        const Vector2 uv = PictureAt(fill, x, y);
        return uv.x >= fill.quad.uvMin.x && uv.x < fill.quad.uvMax.x && uv.y >= fill.quad.uvMin.y &&
               uv.y < fill.quad.uvMax.y;
    }
    static Vector2Int TexelAt(const Fill& fill, int x, int y) {
        const Vector2 uv = PictureAt(fill, x, y);
        const double u = uv.x, v = uv.y;
        const double s = u * fill.scale.x + fill.offset.x, t = (1 - v) * fill.scale.y + fill.offset.y;
        return {static_cast<int>(std::floor((s - std::floor(s)) * kColumns)),
                static_cast<int>(std::floor((1 - (t - std::floor(t))) * kRows)) % kRows};
    }

    // Our road covers the pixels the plain triangles do where the picture shows (pixel centres inside the
    // part the quad shows) and leaves the others as they were; a covered
    // pixel shows the texel under its centre, or a neighbour where the centre lies close to a texel's edge
    // (across the texture's wrap too; almost every pixel shows it exactly). The pieces of the default road
    // have their corners cut to whole pixels each, so they cover a few pixels more or less along the cuts,
    // and their texels stray further.
    static void Compare(const Bitmap& own, const Bitmap& plain, const Bitmap& pieces, const Fill& fill) {
        int covered = 0, otherwise = 0, exact = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const Rgba8 p = own.At(x, y);
                otherwise += ShowsTexture(p) != ShowsTexture(pieces.At(x, y)) ? 1 : 0;
                if (!Shown(fill, x, y)) {
                    EXPECT_FALSE(ShowsTexture(p)) << "at " << x << "," << y;
                    continue;
                }
                if (!ShowsTexture(plain.At(x, y))) {
                    EXPECT_EQ(p, plain.At(x, y)) << "at " << x << "," << y;
                    continue;
                }
                ++covered;
                EXPECT_TRUE(ShowsTexture(p)) << "at " << x << "," << y;
                const auto near = [](int a, int b, int size) {
                    const int d = std::abs(a - b);
                    return std::min(d, size - d) <= 1;
                };
                const Vector2Int texel = TexelAt(fill, x, y);
                exact += p.r / 10 == texel.x && p.g / 12 == texel.y ? 1 : 0;
                EXPECT_TRUE(near(p.r / 10, texel.x, kColumns) && near(p.g / 12, texel.y, kRows))
                    << "at " << x << "," << y << ": texel " << p.r / 10 << "," << p.g / 12 << " instead of "
                    << texel.x << "," << texel.y;
            }
        }
        EXPECT_GT(covered, 0);
        EXPECT_GE(exact, covered * 99 / 100);
        EXPECT_LT(otherwise, covered / 10);
    }

    // The picture over the whole target, or over a part of it with a scale that is no whole number.
    static MaterialQuad WholeTarget() {
        MaterialQuad quad;
        quad.origin = {0, kSize};
        quad.acrossU = {kSize, 0};
        quad.acrossV = {0, -kSize};
        quad.pixels = {kSize, kSize};
        return quad;
    }
    static MaterialQuad PartOfTarget() {
        MaterialQuad quad = WholeTarget();
        quad.origin = {3.3f, 61.7f};
        quad.acrossU = {55.4f, 0};
        quad.acrossV = {0, -57.1f};
        return quad;
    }

    static MaterialQuad Showing(MaterialQuad quad, Vector2 uvMin, Vector2 uvMax) {
        quad.uvMin = uvMin;
        quad.uvMax = uvMax;
        return quad;
    }

    static Mesh Shapes() {
        const Color c = Color::white();
        Mesh mesh;
        // A slanted wall, a hexagon fanned from one corner, and an upright wall off whole pixels.
        mesh.AddTriangle({{0.05f, 0.1f}, c, {}}, {{0.9f, 0.25f}, c, {}}, {{0.12f, 0.2f}, c, {}});
        const Vector2 hexagon[6] = {{0.5f, 0.3f},  {0.63f, 0.38f}, {0.63f, 0.53f},
                                    {0.5f, 0.61f}, {0.37f, 0.53f}, {0.37f, 0.38f}};
        for (int i = 1; i + 1 < 6; ++i)
            mesh.AddTriangle({hexagon[0], c, {}}, {hexagon[i], c, {}}, {hexagon[i + 1], c, {}});
        const Vector2 corners[4] = {{0.13f, 0.93f}, {0.87f, 0.93f}, {0.87f, 0.71f}, {0.13f, 0.71f}};
        mesh.AddQuad(corners, corners, c);
        return mesh;
    }

    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<Bitmap> texture_;
};

TEST_F(TiledFillTest, CoversThePixelsTheTrianglesDoWithTheirTexels) {
    // Walls between two cells come once from each: the same rectangle and triangles twice over.
    Mesh twice = Shapes();
    const Mesh again = Shapes();
    const int base = static_cast<int>(twice.vertices.size());
    twice.vertices.insert(twice.vertices.end(), again.vertices.begin(), again.vertices.end());
    for (int index : again.indices) twice.indices.push_back(base + index);
    struct Case {
        const char* name;
        MaterialQuad quad;
        Vector2 scale, offset;
        std::optional<Rect> clip;
        const Mesh* shape;
    };
    const Mesh shapes = Shapes();
    // Grown about the picture's centre, so they reach out of it.
    Mesh grown = Shapes();
    for (Vertex& v : grown.vertices)
        v.position = Vector2{0.5f, 0.5f} + (v.position - Vector2{0.5f, 0.5f}) * 1.3f;
    const Case cases[] = {
        {"one repeat", WholeTarget(), {1, 1}, {0, 0}, std::nullopt, &shapes},
        {"repeated down the walls, as the board does",
         WholeTarget(),
         {1, 2.7f},
         {0, 0.37f},
         std::nullopt,
         &shapes},
        {"repeated both ways, shifted", WholeTarget(), {3.3f, 1.6f}, {-0.21f, 1.4f}, std::nullopt, &shapes},
        {"a picture off whole pixels", PartOfTarget(), {1.7f, 2.2f}, {0.1f, 0.2f}, std::nullopt, &shapes},
        {"clipped", WholeTarget(), {1, 2}, {0, 0}, Rect{10.5f, 12, 30, 41.2f}, &shapes},
        {"walls drawn twice", WholeTarget(), {1, 2.7f}, {0, 0.37f}, std::nullopt, &twice},
        {"walls beyond the picture", PartOfTarget(), {1.3f, 2}, {0, 0.5f}, std::nullopt, &grown},
        {"a part of the picture",
         Showing(WholeTarget(), {0.2f, 0.15f}, {0.7f, 0.8f}),
         {1, 2.7f},
         {0, 0.37f},
         std::nullopt,
         &shapes},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Fill fill{*test.shape, test.quad, test.scale, test.offset, test.clip};
        Compare(Draw(fill, Road::Own), Draw(fill, Road::Plain), Draw(fill, Road::Pieces), fill);
    }
}

TEST_F(TiledFillTest, KeepsWhatTheTargetHeldAroundTheWalls) {
    const Fill fill{Shapes(), WholeTarget(), {1, 2.7f}, {0, 0.37f}, std::nullopt};
    const auto sprite = std::make_shared<Bitmap>(4, 4, Rgba8{10, 250, 30, 128});
    struct Case {
        const char* name;
        std::function<void(Renderer&)> before;
    };
    const Case cases[] = {
        {"an opaque clear", [](Renderer& r) { r.Clear(Color(0.2f, 0.4f, 0.6f, 1)); }},
        // Still waiting to be filled when the walls come, and filled row by row then.
        {"opaque plain triangles alone",
         [](Renderer& r) {
             Mesh mesh;
             mesh.AddTriangle({{0, 0}, Color(1, 0, 0, 1), {}}, {{60, 5}, Color(1, 0, 0, 1), {}},
                              {{10, 50}, Color(1, 0, 0, 1), {}});
             r.DrawMesh(mesh, nullptr, std::nullopt);
         }},
        {"plain triangles and a picture",
         [&](Renderer& r) {
             Mesh mesh;
             mesh.AddTriangle({{0, 0}, Color(1, 0, 0, 1), {}}, {{60, 5}, Color(1, 0, 0, 1), {}},
                              {{10, 50}, Color(1, 0, 0, 1), {}});
             r.DrawMesh(mesh, nullptr, std::nullopt);
             r.DrawTexture(*sprite, {0, 0, 1, 1}, {30, 20, 30, 40}, Color::white(), std::nullopt);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Compare(Draw(fill, Road::Own, test.before), Draw(fill, Road::Plain, test.before),
                Draw(fill, Road::Pieces, test.before), fill);
    }
}

TEST_F(TiledFillTest, ATintedFillModulatesAsTheTrianglesDo) {
    Fill fill{Shapes(), WholeTarget(), {1, 1.5f}, {0, 0}, std::nullopt};
    for (Vertex& v : fill.shape.vertices) v.color = Color(1, 1, 0.5f, 1);
    const Bitmap own = Draw(fill, Road::Own), reference = Draw(fill, Road::Pieces);
    int both = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Rgba8 p = own.At(x, y), q = reference.At(x, y);
            if (p.a == 0 || q.a == 0) continue;
            ++both;
            EXPECT_EQ(p.b, 100) << "at " << x << "," << y;  // 200 * 128 / 255, rounded down
            EXPECT_EQ(p.b, q.b) << "at " << x << "," << y;
        }
    }
    EXPECT_GT(both, 0);
}

// A picture drawn again: the clear before the second drawing removes the first one's walls, also where the
// second one draws nothing.
TEST_F(TiledFillTest, ADrawingAgainStartsFromItsClear) {
    RenderTexture target(kSize, kSize);
    const Fill first{Shapes(), WholeTarget(), {1, 1}, {0, 0}, std::nullopt};
    Fill second = first;
    second.shape.Clear();
    const Color c = Color::white();
    second.shape.AddTriangle({{0.6f, 0.6f}, c, {}}, {{0.9f, 0.6f}, c, {}}, {{0.9f, 0.9f}, c, {}});
    for (const Color& clear : {Color::clear(), Color(0, 0, 0, 1)}) {
        Bitmap pictures[3];
        for (Road road : {Road::Own, Road::Plain, Road::Pieces}) {
            for (const Fill* fill : {&first, static_cast<const Fill*>(&second)}) {
                renderer_->BeginTexture(target);
                renderer_->Clear(clear);
                DrawInto(*renderer_, *fill, road);
                renderer_->EndTexture();
            }
            pictures[static_cast<int>(road)] = *target.bitmap();
        }
        Compare(pictures[0], pictures[2], pictures[1], second);
    }
}

}  // namespace
}  // namespace engine
