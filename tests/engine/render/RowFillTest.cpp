#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "../UiFixture.h"
#include "engine/render/Backends.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kSize = 64;

// Plain triangles of one colour settled into a picture: many short rows are written into memory at once,
// a few go to the renderer call by call, and both must leave the same pixels, whatever the picture held.
class RowFillTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        renderer_ = CreateSoftwareRenderer({kSize, kSize});
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        renderer_.reset();
        UiFixture::TearDown();
    }

    // Thin slanted strips across the picture: thousands of rows a few pixels long.
    static std::vector<Mesh> Strips(Color c) {
        std::vector<Mesh> strips;
        for (int i = 0; i < 24; ++i) {
            const float x = 1.3f + i * 2.6f;
            Mesh mesh;
            mesh.AddTriangle({{x, 0.5f}, c, {}}, {{x + 1.7f, 0.5f}, c, {}}, {{x + 9.1f, 63.2f}, c, {}});
            strips.push_back(std::move(mesh));
        }
        return strips;
    }

    // The picture drawn over what an earlier drawing left, its strips in one draw or one draw each.
    Bitmap Draw(bool together, Color clear, const std::function<void(Renderer&)>& first) {
        RenderTexture target(kSize, kSize);
        renderer_->BeginTexture(target);
        renderer_->Clear(Color::clear());
        Mesh earlier;
        earlier.AddTriangle({{0, 0}, Color(1, 0, 0, 1), {}}, {{64, 0}, Color(1, 0, 0, 1), {}},
                            {{0, 64}, Color(1, 0, 0, 1), {}});
        renderer_->DrawMesh(earlier, nullptr, std::nullopt);
        renderer_->EndTexture();
        EXPECT_EQ(target.bitmap()->At(2, 60).r, 255);

        renderer_->BeginTexture(target);
        renderer_->Clear(clear);
        if (first) first(*renderer_);
        const std::vector<Mesh> strips = Strips(Color(0, 0.8f, 0.2f, 1));
        if (together) {
            Mesh all;
            for (const Mesh& strip : strips) {
                const int base = static_cast<int>(all.vertices.size());
                all.vertices.insert(all.vertices.end(), strip.vertices.begin(), strip.vertices.end());
                for (int index : strip.indices) all.indices.push_back(base + index);
            }
            renderer_->DrawMesh(all, nullptr, std::nullopt);
        } else {
            for (const Mesh& strip : strips) renderer_->DrawMesh(strip, nullptr, std::nullopt);
        }
        renderer_->EndTexture();
        return *target.bitmap();
    }

    std::unique_ptr<Renderer> renderer_;
};

TEST_F(RowFillTest, ManyShortRowsLeaveThePixelsTheRenderersCallsDo) {
    struct Case {
        const char* name;
        Color clear;
        std::function<void(Renderer&)> first;
    };
    const Case cases[] = {
        {"cleared to nothing", Color::clear(), {}},
        {"cleared to a colour", Color(0.1f, 0.1f, 0.3f, 1), {}},
        {"over a rectangle drawn first", Color::clear(),
         [](Renderer& r) {
             r.FillRect({10, 10, 30, 20}, Color(0, 0, 1, 1), std::nullopt);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Bitmap together = Draw(true, test.clear, test.first),
                     apart = Draw(false, test.clear, test.first);
        int strips = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                EXPECT_EQ(together.At(x, y), apart.At(x, y)) << "at " << x << "," << y;
                EXPECT_NE(together.At(x, y).r, 255) << "the earlier drawing shows at " << x << "," << y;
                strips += together.At(x, y).g == 204 ? 1 : 0;
            }
        }
        EXPECT_GT(strips, 500);
    }
}

}  // namespace
}  // namespace engine
