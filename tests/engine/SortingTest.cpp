#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Backends.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Image.h"

namespace engine {
namespace {

constexpr int kSize = 100;

class SortingTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        SortingLayer::SetLayers({"Default", "UI"});
        Screen::SetSize(kSize, kSize);
        renderer_ = CreateSoftwareRenderer({kSize, kSize});
        ASSERT_NE(renderer_, nullptr);
        Renderer::SetMain(renderer_.get());
    }
    void TearDown() override {
        Renderer::SetMain(nullptr);
        renderer_.reset();
        SortingLayer::SetLayers({});
        UiFixture::TearDown();
    }

    // A full-screen colour on a canvas of its own.
    Canvas& Layer(const std::string& name, Color color, Canvas* under = nullptr) {
        Canvas* canvas = nullptr;
        if (under) {
            GameObject& object = GameObject::Create(name, &under->gameObject());
            object.AddComponent<RectTransform>();
            canvas = &object.AddComponent<Canvas>();
            canvas->overrideSorting = true;
        } else {
            canvas = &MakeCanvas(name);
        }
        RectTransform& rt =
            MakeRect(canvas->gameObject(), name + "Image", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        rt.gameObject().AddComponent<Image>().color = color;
        return *canvas;
    }

    Rgba8 Centre() {
        Step();
        auto pixels = renderer_->ReadScreen();
        EXPECT_TRUE(pixels.ok());
        return pixels.ok() ? pixels->At(kSize / 2, kSize / 2) : Rgba8{};
    }

    static std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        for (const DrawItem& item : UiSystem::Get().CollectScreenItems())
            names.push_back(item.graphic->gameObject().name());
        return names;
    }

    std::unique_ptr<Renderer> renderer_;
};

const Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

TEST_F(SortingTest, CanvasesDrawByLayerThenOrderAndMoveBetweenLayersAtRunTime) {
    Canvas& dimming = Layer("Dimming", Color(1, 0, 0));
    dimming.sortingOrder = 5;
    Canvas& board = Layer("Board", Color(0, 0, 1));
    EXPECT_EQ(Centre(), kRed);  // same layer: the higher order is on top

    board.sortingLayerName = "UI";  // raised above the dimming, whatever its order
    EXPECT_EQ(Centre(), kBlue);
    board.sortingLayerName = "Default";
    board.sortingOrder = 5;  // same layer and order: the later canvas stays on top
    EXPECT_EQ(Centre(), kBlue);
    board.sortingOrder = 1;
    EXPECT_EQ(Centre(), kRed);

    // A nested canvas overriding the sorting is lifted on its own; without the override it goes with its
    // parent.
    Canvas& button = Layer("Button", Color(0, 1, 0), &board);
    button.sortingLayerName = "UI";
    EXPECT_EQ(Centre(), (Rgba8{0, 255, 0, 255}));
    button.overrideSorting = false;
    EXPECT_EQ(Centre(), kRed);

    // A name the project does not know draws on the default layer.
    board.sortingLayerName = "Nowhere";
    board.sortingOrder = 9;
    EXPECT_EQ(Centre(), (Rgba8{0, 255, 0, 255}));
}

TEST_F(SortingTest, ParticlesDrawByTheirRenderersLayerAndOrderNotTheirCanvas) {
    Canvas& dimming = Layer("Dimming", Color(1, 0, 0));
    dimming.sortingOrder = 4;
    Canvas& board = Layer("Board", Color(0, 0, 1));
    GameObject& sparks = GameObject::Create("Sparks", &board.gameObject());
    auto& particles = sparks.AddComponent<ParticleSystem>();
    particles.playOnAwake = false;
    particles.startSpeed = 0;
    particles.startSize = 60;
    particles.startColor = particles.endColor = Color(1, 1, 1, 1);
    particles.startLifetime = 100;
    EnsureRectTransform(sparks).SetAnchoredPosition({0, 0});
    Step();
    particles.Emit(1);

    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"BoardImage", "Sparks", "DimmingImage"}));
    EXPECT_EQ(Centre(), kRed);
    particles.sortingLayerName = "UI";  // the help lifts the renderer above the dimming
    particles.sortingOrder = 5;
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"BoardImage", "DimmingImage", "Sparks"}));
    EXPECT_EQ(Centre(), (Rgba8{255, 255, 255, 255}));
    particles.sortingLayerName = "Default";  // and puts it back at its resting order
    particles.sortingOrder = 1;
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"BoardImage", "Sparks", "DimmingImage"}));
    EXPECT_EQ(Centre(), kRed);
}

}  // namespace
}  // namespace engine
