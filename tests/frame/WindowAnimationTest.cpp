/*
 * Opens and closes windows through the screen stack and samples scale and alpha at chosen moments
 * of the animation. BuildWindow is the shared recipe: the fixture registers it as a template, and
 * one test applies it by hand to a prespawned screen. Time moves only when a test calls Advance or
 * Step, so the order of spawn, advance and check is part of each case. One case works without the
 * stack, on a card in a bare room.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "base/FadeGameObjectAnim.h"
#include "base/ScaleGameObjectAnim.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "frame/widgets/FitInParent.h"

namespace game::testing {
namespace {

using engine::GameObject;

// The child names matter, because the tests find the backdrop and the content by them.
void BuildWindow(GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<VetoScreen>();
    GameObject& backdrop = GameObject::Create("BlackBg", &root);
    backdrop.AddComponent<engine::RectTransform>();
    backdrop.AddComponent<engine::Image>();
    backdrop.AddComponent<FadeGameObjectAnim>();
    GameObject& content = GameObject::Create("MainContent", &root);
    content.AddComponent<engine::RectTransform>();
    content.AddComponent<ScaleGameObjectAnim>();
}

class WindowAnimationTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        engine::Templates::Register("AnimatedPopup", BuildWindow);
        Prespawn("MainMenu", true);
        stack().SpawnUIScreen("MainMenu");
    }
};

TEST_F(WindowAnimationTest, OpeningFadesTheBackdropAndScalesTheContentAfterADelay) {
    GameObject* popup = stack().SpawnUIScreen("AnimatedPopup");
    auto& content = popup->FindChild("MainContent")->transform();
    auto* backdrop = popup->FindChild("BlackBg")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(content.localScale.x, 0);
    EXPECT_FLOAT_EQ(backdrop->crossFadeAlpha(), 0);
    Advance(0.08);
    EXPECT_FLOAT_EQ(content.localScale.x, 0) << "the content waits 0.1 s";
    // The clock now stands at 0.28 s, so the fade is caught under way; the next step ends at 0.48
    // s, when both must be complete.
    Advance(0.2);
    EXPECT_GT(backdrop->crossFadeAlpha(), 0.5f);
    Advance(0.2);
    EXPECT_FLOAT_EQ(content.localScale.x, 1);
    EXPECT_FLOAT_EQ(backdrop->crossFadeAlpha(), 1);
}

// A portrait card in a low landscape room is shrunk to fit, its opening animation included; in a room
// with space to spare it keeps its own scale, and it grows back when the room does.
TEST_F(WindowAnimationTest, ACardTallerThanItsRoomIsShrunkToFitWhileOpeningAndOpen) {
    GameObject& room = GameObject::Create("Room");
    auto& roomRect = room.AddComponent<engine::RectTransform>();
    roomRect.SetSizeDelta({900, 500});
    GameObject& card = GameObject::Create("MainContent", &room);
    card.AddComponent<engine::RectTransform>().SetSizeDelta({600, 1000});
    auto& anim = card.AddComponent<ScaleGameObjectAnim>();
    card.AddComponent<FitInParent>();
    // Height decides here: 500 * 0.96 / 1000 gives 0.48, while the width would allow 900 * 0.96 /
    // 600 = 1.44.
    const float low = 500 * 0.96f / 1000;

    anim.DoScaleUpAnim(0);
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Advance(0.02);
        // The peak over 0.6 s is kept, because the final scale alone would not show a frame that
        // overshot the room.
        largest = std::max(largest, static_cast<float>(card.transform().localScale.x));
    }
    EXPECT_NEAR(card.transform().localScale.x, low, 1e-4f);
    EXPECT_LE(largest, low + 1e-4f);

    roomRect.SetSizeDelta({700, 1200});
    Advance(0.02);
    EXPECT_FLOAT_EQ(card.transform().localScale.x, 1)
        << "a room with space to spare gives the card its size back";

    card.transform().localScale = {0.5f, 0.5f, 1};
    Advance(0.02);
    EXPECT_FLOAT_EQ(card.transform().localScale.x, 0.5f) << "a smaller scale set by others is kept";
    engine::Destroy(room);
}

TEST_F(WindowAnimationTest, ClosingHidesTheBackdropAtOnceAndEndsTheWindowOnce) {
    GameObject* popup = stack().SpawnUIScreen("AnimatedPopup");
    // The window is destroyed during the test, so its end is read through a handle and not through
    // the raw pointer.
    engine::Handle<GameObject> handle(popup);
    auto* backdrop = popup->FindChild("BlackBg")->GetComponent<engine::Image>();
    Advance(0.75);
    stack().OnBackButtonPressed(false);
    EXPECT_FLOAT_EQ(backdrop->crossFadeAlpha(), 0);
    Advance(0.3);  // the stack and the close tween both end it; nothing else may break
    EXPECT_FALSE(handle);
    EXPECT_EQ(stack().PeekScreenName(), "MainMenu");
}

TEST_F(WindowAnimationTest, AHiddenPrespawnedPopupSurvivesItsCloseAnimation) {
    GameObject& shop = Prespawn("Shop", false);
    BuildWindow(shop);
    stack().SpawnUIScreen("Shop");
    Advance(0.75);
    stack().OnBackButtonPressed(false);
    Advance(0.5);
    ASSERT_NE(Find("Canvas/Shop"), nullptr);
    EXPECT_FALSE(shop.activeSelf());
    // Opening it again shows that the close animation did not leave the content at a reduced
    // scale.
    stack().SpawnUIScreen("Shop");
    Advance(0.5);
    EXPECT_FLOAT_EQ(shop.FindChild("MainContent")->transform().localScale.x, 1);
}

TEST_F(WindowAnimationTest, AWindowWithoutItsPartsOpensAndClosesAtOnce) {
    engine::Handle<GameObject> plain(stack().SpawnUIScreen("CommonPopup"));
    Advance(0.75);
    stack().OnBackButtonPressed(false);
    // A single frame is enough, as there is no backdrop or content whose tween would have to
    // finish first.
    Step();
    EXPECT_FALSE(plain);
}

}  // namespace
}  // namespace game::testing
