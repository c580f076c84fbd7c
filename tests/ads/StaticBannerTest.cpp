// The desktop-store house banners: which app shows and in what order, when a repeated request keeps
// the banner, the rotation, the panel's scale by aspect, the play label, the tap, and where the panel
// and its button are placed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/BannerAdsPosition.h"
#include "ads/PlayButtonPosition.h"
#include "ads/StaticBannerAdsController.h"
#include "engine/core/objects/GameObject.h"
#include "engine/render/sprites/ShapeSprites.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/InputController.h"

namespace game {
namespace {

using V = MyVerticalAlignment;
using H = MyHorizontalAlignment;

// Builds an app with a vertical picture and, unless told otherwise, a square one. The horizontal
// picture is never set, which the choice test relies on. The label style has an outline but no
// shadow.
BannerAdDetails App(std::string name, int priority, bool square = true) {
    BannerAdDetails app;
    app.gameName = name;
    app.setPriority = priority;
    app.AndroidUrl = "com.example." + name;
    if (square) app.squareBannerImages = engine::ShapeSprites::Circle(60);
    app.verticalBannerImages = engine::ShapeSprites::RoundedRect(40, 90, 6);
    app.buttonProperties.HasStrock = true;
    app.buttonProperties.strockColor = engine::Color(0, 0, 1, 1);
    app.buttonProperties.strockSize = {2, 2};
    return app;
}

class StaticBannerTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The input gate and the store's list of opened links outlast a single test, so both start
        // afresh here.
        InputController::ResetGate();
        engine::AppStoreStandIn::Reset();
    }
    // Builds the panel tree the controller expects and wires it up by hand. The object names
    // matter where tests look children up by name, such as "Text" under the play button.
    StaticBannerAdsController& Controller(std::vector<BannerAdDetails> apps, float refresh = 4) {
        engine::GameObject& root = Make("StaticBanner");
        // The root stays inactive while the tree is built, so the controller is first enabled
        // after its app list, interval and object references are in place.
        root.SetActive(false);
        engine::GameObject& panel = engine::GameObject::Create("AdViewPanel", &root);
        panel.AddComponent<engine::RectTransform>();
        panel.AddComponent<BannerAdsPosition>();
        engine::GameObject& picture = engine::GameObject::Create("BannerAdsObject", &panel);
        picture.AddComponent<engine::RectTransform>();
        picture.AddComponent<engine::Image>();
        engine::GameObject& dummy = engine::GameObject::Create("BannerAdsObjectDummy", &panel);
        dummy.AddComponent<engine::RectTransform>();
        dummy.AddComponent<engine::Image>();
        engine::GameObject& play = engine::GameObject::Create("btnPlay", &panel);
        play.AddComponent<engine::RectTransform>();
        play.AddComponent<engine::Image>();
        play.AddComponent<PlayButtonPosition>();
        engine::GameObject& label = engine::GameObject::Create("Text", &play);
        label.AddComponent<engine::RectTransform>();
        label.AddComponent<engine::Text>();
        auto& controller = root.AddComponent<StaticBannerAdsController>();
        controller._lstBannerAdsData = std::move(apps);
        controller.RefreshInterval = refresh;
        controller.AdViewPanel = &panel;
        controller.BannerAdsObject = &picture;
        controller.BannerAdsObjectDummy = &dummy;
        controller.btnPlay = &play;
        root.SetActive(true);
        return controller;
    }
    // Shape, alignment and offset are fixed, so two calls with the same scale are the same request
    // and the scale is the one thing a test can vary.
    static void Show(StaticBannerAdsController& c, engine::Vector3 scale = engine::Vector3::one()) {
        c.ShowAds(BannerAdType::SquareBanner, V::BOTTOM, H::LEFT, {10, 20}, scale);
    }
};

TEST_F(StaticBannerTest, TheSmallestPriorityShowsFirstAndTheRotationFollowsTheInterval) {
    StaticBannerAdsController& c = Controller({App("A", 2), App("Off", 0), App("B", 1)});
    // "Off" has the smallest priority and would lead if it were kept. The flag changes after the
    // controller was enabled, so the root is switched off and on to have the active list built
    // again, now with two of the three apps.
    c._lstBannerAdsData[1].IsEnableForAd = false;
    c.gameObject().SetActive(false);
    c.gameObject().SetActive(true);
    ASSERT_EQ(c.activeAds().size(), 2u);
    Show(c);
    EXPECT_EQ(c.currentDisplayedBannerAd.gameName, "B");
    EXPECT_TRUE(c.AdViewPanel->activeSelf());
    // Each wait is just over the 4 s interval, giving one change each: B with priority 1, then A
    // with priority 2, then round to B.
    Advance(4.1);
    EXPECT_EQ(c.currentDisplayedBannerAd.gameName, "A");
    Advance(4.1);
    EXPECT_EQ(c.currentDisplayedBannerAd.gameName, "B");
}

TEST_F(StaticBannerTest, NoIntervalKeepsTheFirstApp) {
    StaticBannerAdsController& c = Controller({App("A", 1), App("B", 2)}, 0);
    Show(c);
    // Twenty seconds would be five turns at the default interval, so a zero interval means no
    // rotation, not a constant one.
    Advance(20);
    EXPECT_EQ(c.currentDisplayedBannerAd.gameName, "A");
}

TEST_F(StaticBannerTest, TheSameRequestKeepsTheBannerAndAnotherScaleShowsItAgain) {
    StaticBannerAdsController& c = Controller({App("A", 1)});
    // The style event serves as a count of real showings: a repeated request that keeps the banner
    // does not raise it.
    int styled = 0;
    const auto counted = StaticBannerAdsController::OnButtonPositionChange.Subscribe(
        [&](const BannerAdDetails&, BannerAdType) { ++styled; });
    Show(c);
    EXPECT_EQ(styled, 1);
    Show(c);
    EXPECT_EQ(styled, 1) << "kept as it was";
    EXPECT_TRUE(c.isCurrentlyShowAds);
    Show(c, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(styled, 2) << "hidden and shown again";
    EXPECT_TRUE(c.isCurrentlyShowAds);
    EXPECT_EQ(c.curruntbannerscale, engine::Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(StaticBannerTest, TheChoiceSkipsAppsWithoutAPictureForTheShape) {
    StaticBannerAdsController& c = Controller({App("A", 1, false), App("B", 2)});
    // The search starts at A, finds no square picture, and takes B at index 1. The index then
    // moves on to 2, which is the end of the list, and wraps to 0.
    const auto chosen = c.SelectGameFromList(BannerAdType::SquareBanner);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->gameName, "B");
    EXPECT_EQ(c.currentIndex, 0) << "wrapped past the last app";
    // No app has a horizontal picture: the last one visited is chosen all the same.
    EXPECT_EQ(c.SelectGameFromList(BannerAdType::HorizontalBanner)->gameName, "B");
    // An empty list gives an empty result, so callers have to test it before reading the app.
    EXPECT_FALSE(Controller({}).SelectGameFromList(BannerAdType::SquareBanner));
}

TEST_F(StaticBannerTest, ATapOpensTheShownAppsStorePageAndNothingBeforeOne) {
    StaticBannerAdsController& c = Controller({App("A", 1)});
    // Nothing has been shown yet, so this tap has no app to open and the list of links stays empty
    // after a full second.
    c.OnBannerAdClicked();
    Advance(1);
    EXPECT_TRUE(engine::AppStoreStandIn::OpenedStoreLinks().empty());
    // Clears whatever the first tap left in the gate, so the second tap is judged by the shown
    // banner alone.
    InputController::ResetGate();
    Show(c);
    c.OnBannerAdClicked();
    Advance(1);
    EXPECT_EQ(engine::AppStoreStandIn::OpenedStoreLinks(),
              (std::vector<std::string>{"market://details?id=com.example.A"}));
}

TEST_F(StaticBannerTest, ThePlayButtonTakesTheAppsStyle) {
    StaticBannerAdsController& c = Controller({App("A", 1)});
    Show(c);
    const auto* text = c.btnPlay->FindChild("Text")->GetComponent<engine::Text>();
    // The outline follows HasStrock and its colour from the app's style, while the shadow, which
    // the helper never asks for, stays off.
    EXPECT_TRUE(text->outline().enabled);
    EXPECT_EQ(text->outline().effectColor, engine::Color(0, 0, 1, 1));
    EXPECT_FALSE(text->shadow().enabled);
    EXPECT_EQ(text->text.get(), "PLAY NOW");
}

TEST(StaticBannerRulesTest, PanelScaleLabelsAndPlaces) {
    // Up to an aspect of 1.3 the scale is aspect × 0.8 / 1.3, so 1.3 gives 0.8 and 1.0 gives about
    // 0.615. At 1.6 the second argument is used as it is. The last line passes 2.0 at an aspect of
    // 0.5 and still gets about 0.308, so that argument plays no part on narrow screens.
    EXPECT_FLOAT_EQ(StaticBannerAdsController::PanelScaleFor(1.3f, 0.7f), 0.8f);
    EXPECT_NEAR(StaticBannerAdsController::PanelScaleFor(1.0f, 0.7f), 0.615f, 0.001f);
    EXPECT_FLOAT_EQ(StaticBannerAdsController::PanelScaleFor(1.6f, 0.7f), 0.7f);
    EXPECT_FLOAT_EQ(StaticBannerAdsController::PanelScaleFor(0.5f, 2.0f), 0.5f * 0.8f / 1.3f);

    // The trailing space belongs to this label and has to match exactly.
    EXPECT_EQ(StaticBannerAdsController::PlayLabelFor("ZHtr"), "立即遊戲 ");
    EXPECT_EQ(StaticBannerAdsController::PlayLabelFor("DE"), "JETZT SPIELEN");
    // Codes without a label of their own, the empty one included, fall back to the English text.
    for (const char* code : {"EN", "SK", "xx", ""})
        EXPECT_EQ(StaticBannerAdsController::PlayLabelFor(code), "PLAY NOW");

    // Every row uses the offset {10, 20}. The anchor follows the alignment, and a square panel
    // slides along y while a vertical or horizontal one slides along x. In the first row the panel
    // starts at {-10, 270} and slides to y = -20, which is its resting y; in the third it starts
    // at x = -180 and slides to x = 10.
    const struct {
        V v;
        H h;
        BannerAdType type;
        engine::Vector2 anchor, start;
        bool slides;
        float slideTo;
        engine::Vector2 rest;
    } places[] = {
        {V::TOP, H::RIGHT, BannerAdType::SquareBanner, {1, 1}, {-10, 270}, true, -20, {-10, -20}},
        {V::CENTER, H::CENTER, BannerAdType::SquareBanner, {0.5f, 0.5f}, {10, 525}, true, 20, {10, 20}},
        {V::BOTTOM, H::LEFT, BannerAdType::VerticalBanner, {0, 0}, {-180, 20}, true, 10, {10, 20}},
        {V::BOTTOM, H::RIGHT, BannerAdType::VerticalBanner, {1, 0}, {180, 20}, true, -10, {-10, 20}},
        {V::TOP, H::CENTER, BannerAdType::VerticalBanner, {0.5f, 1}, {-785, -20}, true, 10, {10, 20}},
        {V::TOP, H::LEFT, BannerAdType::HorizontalBanner, {0, 1}, {-180, -20}, true, 10, {10, 20}},
        {V::CENTER, H::RIGHT, BannerAdType::HorizontalBanner, {1, 0.5f}, {180, -20}, false, -10, {-10, 20}},
    };
    for (const auto& p : places) {
        const auto placed = BannerAdsPosition::PlacementFor(p.v, p.h, p.type, {10, 20});
        // Labels a failure with its row's alignments, the vertical one in the tens and the
        // horizontal one in the units.
        SCOPED_TRACE(static_cast<int>(p.v) * 10 + static_cast<int>(p.h));
        EXPECT_EQ(placed.anchor, p.anchor);
        EXPECT_EQ(placed.start, p.start);
        EXPECT_EQ(placed.slides, p.slides);
        // Compared only for rows that slide, since the target has no use in a placement that stays
        // still.
        if (p.slides) {
            EXPECT_FLOAT_EQ(placed.slideTo, p.slideTo);
        }
        EXPECT_EQ(placed.rest, p.rest);
    }

    // At an edge, half the button's size is added to the offset so the button lies inside the
    // panel: x = 100 / 2 + 10 = 60 and y = 40 / 2 + 5 = 25, with the sign pointing inward. At the
    // centre the offset is used alone and the size plays no part.
    const engine::Vector2 button{100, 40};
    EXPECT_EQ(PlayButtonPosition::PositionFor({V::TOP, H::LEFT, {10, 5}}, button), engine::Vector2(60, -25));
    EXPECT_EQ(PlayButtonPosition::PositionFor({V::BOTTOM, H::RIGHT, {10, 5}}, button),
              engine::Vector2(-60, 25));
    EXPECT_EQ(PlayButtonPosition::PositionFor({V::CENTER, H::CENTER, {10, 5}}, button),
              engine::Vector2(10, 5));
    EXPECT_EQ(PlayButtonPosition::AnchorFor({V::TOP, H::RIGHT, {}}), engine::Vector2(1, 1));
}

}  // namespace
}  // namespace game
