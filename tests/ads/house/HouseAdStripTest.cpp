// The house-ad strips, the store confirmation they open, and the level-complete house banner's spawn:
// widths from the app count, duplicates, the tap gate and the popup's look-up of its app.

#include <gtest/gtest.h>

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/device/Device.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Files.h"
#include "menus/housead/SpotAdCache.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "menus/housead/HouseAdTemplates.h"
#include "menus/housead/RedirectHouseAdPopup.h"
#include "menus/housead/RedirectToStorePopup.h"
#include "menus/housead/SpotAdController.h"
#include "tests/shared/MiniSceneFixture.h"

namespace game::testing {
namespace {

// Derives the details from the id and keeps its case, so App("TILES") has the package
// com.example.TILES, the spelling the store link test expects.
SpotAdDetails App(const std::string& id) {
    SpotAdDetails app;
    app.GameId = id;
    app.GameName = "Game " + id;
    app.IconName = id + ".png";
    app.BannerName = id + "_banner.png";
    app.PackageName = "com.example." + id;
    return app;
}

// Builds a scene with the ad templates and one controller whose lists the tests fill by hand. The
// strips and the popup read their apps from that controller, so the lists must be set before a
// strip is instantiated.
class HouseAdStripTest : public MiniSceneFixture {
protected:
    void SetUp() override {
        MiniSceneFixture::SetUp();
        canvas_ = &BuildScene();
        HouseAdTemplates::Register();
        // An empty template is enough here, because the test compares just the name of the screen
        // on top.
        engine::Templates::Register("ConnectionLostPopup", [](engine::GameObject&) {});
        // Starts online so that a tap leads to the confirmation; the connection test switches this
        // off itself, and TearDown clears the override.
        engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::AppStoreStandIn::Reset();
        ads_ = &Make("SpotAdController").AddComponent<SpotAdController>();
        Advance(0.1);
    }
    void TearDown() override {
        engine::Device::SetReachability(std::nullopt);
        engine::AppStoreStandIn::Reset();
        MiniSceneFixture::TearDown();
    }
    // Replaces both lists with the same apps in the given order. Duplicates are kept, which the
    // test of repeated apps relies on.
    void Apps(std::initializer_list<const char*> ids) {
        ads_->ParentGameList.clear();
        for (const char* id : ids) ads_->ParentGameList.push_back(App(id));
        ads_->SpotAdDataList = ads_->ParentGameList;
    }
    // A strip template under a holder `width` units wide.
    engine::GameObject& Strip(const char* name, float width) {
        engine::GameObject& holder = engine::GameObject::Create("Holder", canvas_);
        auto& rect = engine::EnsureRectTransform(holder);
        // With both anchors on one point the size delta is the holder's real size, whatever the
        // canvas measures. That makes `width` the exact limit the strip has to fit into.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({width, 200});
        return *engine::Templates::Instantiate(name, &holder);
    }
    static float ViewWidth(engine::GameObject& strip) {
        return strip.FindChild("Scroll View")->GetComponent<engine::RectTransform>()->rect().width;
    }
    static int Icons(engine::GameObject& strip) {
        return static_cast<int>(strip.FindChild("Scroll View/Content")->children().size());
    }
    // Icons are found by app id, since the strip names its icon objects that way. The click event
    // is invoked directly, so no pointer position or layout matters, and an id without an icon
    // would crash the test on a null pointer.
    void TapIcon(engine::GameObject& strip, const char* id) {
        strip.FindChild(std::string("Scroll View/Content/") + id)->GetComponent<engine::Button>()->onClick.Invoke();
    }

    // Reads a label of the popup on top of the stack. If the popup, the label or its text
    // component is absent it answers "(none)", so the comparison fails with a readable value
    // instead of dereferencing null.
    static std::string TextOf(const char* name) {
        const engine::GameObject* popup = StackManager::Instance()->PeekScreen();
        const engine::GameObject* label = popup ? popup->FindChild("MainContent/BannerFrame/bannerImage/" + std::string(name)) : nullptr;
        const auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        return text ? text->text.get() : "(none)";
    }

    engine::GameObject* canvas_ = nullptr;
    SpotAdController* ads_ = nullptr;
};

// Measures each strip twice, shortly after it appears and again 0.3 seconds later. With room to
// spare, four apps give the HouseAds strip 420, which fits 105 an app, and then 460, 40 more once
// shown. The level-complete strip has 570 both times, which fits 135 an app plus 30. With no apps
// the same sums leave 0, then 40, and a steady 30. A parent of 300 caps both kinds, so the later
// widening cannot show there.
TEST_F(HouseAdStripTest, TheStripsTakeTheirWidthFromTheAppsAndTheLevelStripWidensOnceShown) {
    struct Case {
        const char* strip;
        int apps;
        float parent;
        float first;
        float later;
    };
    const Case cases[] = {
        {"HouseAds", 4, 1000, 420, 460},  {"HouseAds_Levelcomplete", 4, 1000, 570, 570},
        {"HouseAds", 0, 1000, 0, 40},     {"HouseAds_Levelcomplete", 0, 1000, 30, 30},
        {"HouseAds", 4, 300, 300, 300},   {"HouseAds_Levelcomplete", 4, 300, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.strip) + " with " + std::to_string(c.apps) + " apps");
        const char* four[] = {"A", "B", "C", "D"};
        ads_->ParentGameList.clear();
        for (int i = 0; i < c.apps; ++i) ads_->ParentGameList.push_back(App(four[i]));
        engine::GameObject& strip = Strip(c.strip, c.parent);
        // Long enough for the strip to fill itself, but short enough to read the width before it
        // widens.
        Advance(0.05);
        EXPECT_FLOAT_EQ(ViewWidth(strip), c.first);
        EXPECT_EQ(Icons(strip), c.apps);
        Advance(0.3);
        EXPECT_FLOAT_EQ(ViewWidth(strip), c.later);
        // Destroys the holder and with it the strip, so the next case starts without the old one;
        // the short advance lets the removal take effect.
        engine::Destroy(*strip.parent());
        Advance(0.05);
    }
}

// Both strips are built from the same A, B, A list. HouseAds ends with two icons because the
// second A is skipped, while the level-complete strip shows three.
TEST_F(HouseAdStripTest, OnlyTheLevelScreenStripSkipsAnAppItAlreadyShows) {
    Apps({"A", "B", "A"});
    engine::GameObject& level = Strip("HouseAds", 1000);
    engine::GameObject& complete = Strip("HouseAds_Levelcomplete", 1000);
    Advance(0.05);
    EXPECT_EQ(Icons(level), 2);
    EXPECT_EQ(Icons(complete), 3);
}

// Follows one app from the icon to the store and back. The second tap comes 0.1 seconds after the
// first and falls within the input block, so one window is on the stack and not two.
TEST_F(HouseAdStripTest, TwoQuickTapsOpenOneConfirmationWhichFindsItsAppInAnyCaseAndOpensItsStorePage) {
    Apps({"MAZEBOX", "TILES"});
    engine::GameObject& strip = Strip("HouseAds", 1000);
    Advance(0.05);
    TapIcon(strip, "TILES");
    Advance(0.1);
    TapIcon(strip, "TILES");
    Advance(0.5);
    ASSERT_EQ(Top(), "RedirectHouseAdPopup");
    EXPECT_EQ(StackManager::Instance()->GameWindowStack.size(), 1u);
    EXPECT_EQ(TextOf("GameName"), "Game TILES");

    // Another opener may name the app in another case: the popup still finds its title.
    auto* popup = StackManager::Instance()->PeekScreen()->GetComponent<RedirectToStorePopup>();
    popup->GameId = "mazebox";
    // Looks the app up again from the changed GameId; without this call the labels would still
    // show TILES.
    popup->SetBanner();
    EXPECT_EQ(TextOf("GameName"), "Game MAZEBOX");

    // Back to the tapped app, so that the store link expected below is the one for TILES.
    popup->GameId = "TILES";
    Advance(1);  // past the input block
    // The buttons' handlers sit on a second component of the same popup object; GameId belongs to
    // RedirectToStorePopup.
    StackManager::Instance()->PeekScreen()->GetComponent<RedirectHouseAdPopup>()->OnYesButtonClick();
    Advance(0.5);
    // %3D and %26 are an escaped "=" and "&", which keeps both utm values inside the one referrer
    // parameter. The campaign CORRIDORSAPP marks this opener; the banner and the settings row send
    // codes of their own.
    EXPECT_EQ(engine::AppStoreStandIn::OpenedStoreLinks(),
              std::vector<std::string>{
                  "market://details?id=com.example.TILES&referrer=utm_source%3DSA%26utm_campaign%3DCORRIDORSAPP"});
    EXPECT_EQ(Top(), "RedirectHouseAdPopup");  // stays behind the store

    StackManager::Instance()->PeekScreen()->GetComponent<RedirectHouseAdPopup>()->OnLaterButtonClick();
    Advance(0.5);
    EXPECT_EQ(Top(), "");
}

TEST_F(HouseAdStripTest, WithoutANetworkATapOpensTheConnectionNotice) {
    Apps({"MAZEBOX"});
    engine::GameObject& strip = Strip("HouseAds_Levelcomplete", 1000);
    Advance(0.05);
    // Switched off after the strip is built, so it is the tap that has to notice the lost
    // connection.
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    TapIcon(strip, "MAZEBOX");
    Advance(0.5);
    EXPECT_EQ(Top(), "ConnectionLostPopup");
}

// While IsSpotAdAvailable is false the spawn returns null. Once it is true, the first call makes
// the strip and a second call for the same parent returns that very object, so callers may ask
// repeatedly without stacking banners.
TEST_F(HouseAdStripTest, TheLevelCompleteBannerIsMadeOnceAndOnlyWhenTheCatalogueIsComplete) {
    Apps({"MAZEBOX"});
    engine::GameObject& parent = engine::GameObject::Create("LevelCompletedPopup", canvas_);
    engine::EnsureRectTransform(parent);
    ads_->IsSpotAdAvailable = false;
    EXPECT_EQ(ads_->SpawnLevelCompleteBannerAds(parent.transform()), nullptr);
    ads_->IsSpotAdAvailable = true;
    engine::GameObject* first = ads_->SpawnLevelCompleteBannerAds(parent.transform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "HouseAds_Levelcomplete");
    EXPECT_EQ(ads_->SpawnLevelCompleteBannerAds(parent.transform()), first);
    const auto* rect = first->GetComponent<engine::RectTransform>();
    // The strip's upper edge lies 120 units above its top anchor, with no inset on the right.
    EXPECT_EQ(rect->offsetMax(), engine::Vector2(0, 120));
}

// Both strips along the bottom of a level-end screen, with our packaged icons in the cache, in the four
// screen shapes (build/screenshots/house-ad-strips-*.png).
TEST_F(HouseAdStripTest, Screenshots) {
    ads_->ParentGameList.clear();
    for (const char* name : {"mazebox", "tiles", "kidsmaze", "lantern"}) {
        SpotAdDetails app = App(name);
        app.IconName = std::string(name) + ".png";
        ads_->ParentGameList.push_back(app);
        auto bytes = engine::Files::ReadBytes(std::filesystem::path(CORRIDORS_ASSETS) / "Icons" / app.IconName);
        ASSERT_TRUE(bytes);
        // The icons go into the cache before either strip is spawned, so the strips can load them
        // from there. The helper stores the bytes reversed, so a plain file copy would not match
        // the cache's format.
        ASSERT_TRUE(spot_ad::WriteReversed(spot_ad::CachePath("Icon", app.IconName), *bytes));
    }
    ads_->IsSpotAdAvailable = true;
    engine::GameObject& screen = engine::GameObject::Create("LevelCompletedPopup", canvas_);
    auto& rect = engine::EnsureRectTransform(screen);
    // Stretched anchors with a zero size delta make the screen follow its parent, so one scene
    // serves the four sizes below.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    ASSERT_NE(ads_->SpawnLevelCompleteBannerAds(screen.transform()), nullptr);
    // A full-width holder 100 units high whose bottom edge is 160 above the screen's, so it covers
    // 160 to 260 and leaves the space beneath it for the level-complete strip.
    engine::GameObject& upper = engine::GameObject::Create("Upper", &screen);
    auto& upperRect = engine::EnsureRectTransform(upper);
    upperRect.SetAnchors({0, 0}, {1, 0});
    upperRect.SetPivot({0.5f, 0});
    upperRect.SetSizeDelta({0, 100});
    upperRect.SetAnchoredPosition({0, 160});
    ASSERT_NE(ads_->SpawnGameplayBannerAds(upper.transform()), nullptr);
    Advance(0.5);
    struct Shape {
        int w, h;
        const char* tag;
    };
    for (const Shape& shape : {Shape{540, 960, "540x960"}, Shape{960, 540, "960x540"},
                               Shape{1080, 1920, "1080x1920"}, Shape{1920, 1080, "1920x1080"}}) {
        engine::Screen::SetSize(shape.w, shape.h);
        // Gives the layout time to settle at the new size before the picture is taken.
        Advance(0.5);
        const auto file = std::filesystem::path(CORRIDORS_BINARY_DIR) / "screenshots" /
                          (std::string("house-ad-strips-") + shape.tag + ".png");
        // Checks that the picture was saved, not what it shows. A failed shape is reported and the
        // loop goes on to the next.
        EXPECT_TRUE(SaveScreenshot(file, shape.w, shape.h)) << file;
    }
}

}  // namespace
}  // namespace game::testing
