#pragma once
// The software renderer on a 200 x 200 screen under the UI test fixture, for the suites that look at
// the pixels it draws.

#include <memory>
#include <string>

#include "UiFixture.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Image.h"

namespace engine::testing {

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

}  // namespace engine::testing
