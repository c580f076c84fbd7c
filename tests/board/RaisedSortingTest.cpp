// What a help lifts above its dimming goes back exactly as it rested: a canvas of its own keeps its
// layer, order and override, a canvas the help added goes again, and particle effects return to their
// layer and order.

#include <gtest/gtest.h>

#include "board/helps/RaisedSorting.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/Canvas.h"

namespace game {
namespace {

class RaisedSortingTest : public engine::testing::AppFixture {};

TEST_F(RaisedSortingTest, EveryRaisedElementReturnsToItsRestingLayerAndOrder) {
    engine::GameObject& own = Make("own");
    auto& ownCanvas = own.AddComponent<engine::Canvas>();
    ownCanvas.sortingOrder = 5;
    engine::GameObject& bare = Make("bare");
    engine::GameObject& effect = engine::GameObject::Create("effect", &bare);
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    particles.sortingOrder = 2;
    Step();

    RaisedSorting raised;
    raised.RaiseCanvas(own, 4, kUiLayer);
    raised.RaiseCanvas(own, 6, kUiLayer);  // raised twice: the first resting state is the one kept
    raised.RaiseCanvas(bare, 4);
    raised.RaiseParticles(bare, kUiLayer, 5);
    EXPECT_TRUE(ownCanvas.overrideSorting);
    EXPECT_EQ(ownCanvas.sortingOrder, 6);
    EXPECT_EQ(std::string(ownCanvas.sortingLayerName), "UI");
    ASSERT_NE(bare.GetComponent<engine::Canvas>(), nullptr);
    EXPECT_NE(bare.GetComponent<engine::GraphicRaycaster>(), nullptr) << "a raised button still takes taps";
    EXPECT_EQ(particles.sortingOrder, 5);

    raised.RestoreAll();
    Step();
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(ownCanvas.overrideSorting);
    EXPECT_EQ(ownCanvas.sortingOrder, 5);
    EXPECT_EQ(std::string(ownCanvas.sortingLayerName), "Default");
    EXPECT_EQ(bare.GetComponent<engine::Canvas>(), nullptr) << "the added canvas goes";
    EXPECT_EQ(bare.GetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(std::string(particles.sortingLayerName), "Default");
    EXPECT_EQ(particles.sortingOrder, 2);
}

}  // namespace
}  // namespace game
