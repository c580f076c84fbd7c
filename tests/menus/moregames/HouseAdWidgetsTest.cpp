// The small house-ad widgets: the rotating landscape banner, the menu's round icon, the icon slots'
// frame and the icon row.

#include <gtest/gtest.h>

#include "MoreGamesFixture.h"
#include "ads/house/SpotAdCatalogue.h"
#include "engine/codec/ImageData.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/RawImage.h"
#include "menus/housead/SpotAdCache.h"
#include "menus/moregames/GameSelection.h"
#include "menus/moregames/SpotAdLandscapeIcon.h"
#include "menus/moregames/SpotAdMainScreen.h"
#include "menus/moregames/SpotAdsSetting.h"

namespace game::testing {
namespace {

// Helpers for the landscape banner, whose pictures are read from the cache in reversed byte order.
// The other widgets are built by hand inside their tests because their holders must start
// inactive.
class HouseAdWidgetsTest : public MoreGamesFixture {
protected:
    // Writes a tiny valid PNG, 2 by 1 pixels with 4 bytes each, hence the 8 bytes. It goes through
    // the same reversal and naming functions as the ad cache, so the banner finds it without a
    // download.
    void CacheLandscape(const std::string& id) {
        const engine::Bytes png = *engine::ImageData(2, 1, engine::Bytes(8, 120)).EncodePng();
        ASSERT_TRUE(spot_ad::WriteReversed(
            spot_ad::CachePath("LandscapeIcon", spot_ad::LandscapeName(id + ".png")), png));
    }
    // Each call builds a separate widget with nothing carried over in memory, so a second one can
    // play the part of a later run of the game.
    SpotAdLandscapeIcon& Banner() {
        engine::GameObject& holder = Make("HouseAdsLandscape");
        engine::GameObject& picture = engine::GameObject::Create("TextureObj", &holder);
        picture.AddComponent<engine::RawImage>();
        auto& banner = holder.AddComponent<SpotAdLandscapeIcon>();
        banner.TextureObj = &picture;
        return banner;
    }
};

// The position is kept in preferences, not in the widget. After G0, G1, G2 and G0 again it stands
// at 1, so a newly built banner continues with G1.
TEST_F(HouseAdWidgetsTest, TheLandscapeBannerRotatesThroughTheGeneralListAcrossRuns) {
    Catalogue(3, 0);
    for (const char* id : {"G0", "G1", "G2"}) CacheLandscape(id);
    SpotAdLandscapeIcon& banner = Banner();
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        banner.ChangeBanner();
        // The banner renames its picture object to the app it shows, which is how the test reads
        // the choice.
        shown.push_back(banner.TextureObj->name());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"G0", "G1", "G2", "G0"}));
    // A later run goes on where this one stopped.
    SpotAdLandscapeIcon& next = Banner();
    next.ChangeBanner();
    EXPECT_EQ(next.TextureObj->name(), "G1");

    // A shorter list than the stored position starts again from its first app.
    engine::Prefs::SetInt(SpotAdLandscapeIcon::kPositionKey, 3);
    Ads().ParentGameList.resize(2);
    next.ChangeBanner();
    EXPECT_EQ(next.TextureObj->name(), "G0");
}

// After G0 the position moves to 1, but G1 has no picture. Further changes keep G0 on screen and
// leave the position at 1, so G1 isn't skipped and appears as soon as its file exists.
TEST_F(HouseAdWidgetsTest, AMissingLandscapeBannerHoldsTheRotationOnItsApp) {
    Catalogue(3, 0);
    CacheLandscape("G0");
    SpotAdLandscapeIcon& banner = Banner();
    banner.ChangeBanner();
    banner.ChangeBanner();
    banner.ChangeBanner();
    EXPECT_EQ(banner.TextureObj->name(), "G0");
    EXPECT_EQ(engine::Prefs::GetInt(SpotAdLandscapeIcon::kPositionKey, -1), 1);
    CacheLandscape("G1");
    banner.ChangeBanner();
    EXPECT_EQ(banner.TextureObj->name(), "G1");
}

// Values below 1 are raised to 1, so 0 and -5 both give one second; without that bound a bad
// setting could change the banner on each frame.
TEST(HouseAdIntervalTest, TheBannerIntervalIsAtLeastOneSecond) {
    const struct {
        int value;
        float seconds;
    } cases[] = {{10, 10}, {1, 1}, {0, 1}, {-5, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SpotAdLandscapeIcon::IntervalFor(c.value), c.seconds) << c.value;
}

TEST_F(HouseAdWidgetsTest, TheMenuIconShowsASiblingAppOrHidesItsHolder) {
    Catalogue(3, 0);
    engine::GameObject& holder = Make("SpotAdIcon");
    engine::GameObject& picture = engine::GameObject::Create("IconObj", &holder);
    picture.AddComponent<engine::RawImage>();
    // The holder is switched off while the component is added, so the widget wakes up with IconObj
    // already set. Activating it below is what starts the widget.
    holder.SetActive(false);
    auto& icon = holder.AddComponent<SpotAdMainScreen>();
    icon.IconObj = &picture;
    holder.SetActive(true);
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_NE(picture.GetComponent<engine::RawImage>()->texture.get(), nullptr);

    // Without any picture, downloaded or packaged, the holder goes.
    engine::GameObject& emptyHolder = Make("SpotAdIcon2");
    engine::GameObject& emptyPicture = engine::GameObject::Create("IconObj", &emptyHolder);
    emptyPicture.AddComponent<engine::RawImage>();
    // With the list empty there is no app to choose, so the widget has to switch off the holder
    // that was just activated.
    Ads().ParentGameList.clear();
    emptyHolder.SetActive(false);
    emptyHolder.AddComponent<SpotAdMainScreen>().IconObj = &emptyPicture;
    emptyHolder.SetActive(true);
    EXPECT_FALSE(emptyHolder.activeSelf());
}

// The selection is broadcast by name and the slots decide for themselves whether it concerns them.
// "g1" reaches the slot named "G1", which takes the shared frame as its child.
TEST_F(HouseAdWidgetsTest, AnIconSlotTakesTheFrameForItsGameInAnyLetterCase) {
    Catalogue(3);
    MoreGamesMainMenu& screen = Open();
    engine::GameObject* slot = Named("G1");
    ASSERT_NE(slot, nullptr);
    MoreGamesMainMenu::GameSelection.Invoke("g1", MoreGamesMainMenu::kParent);
    EXPECT_EQ(screen.SelectedGameImage->parent(), slot);
    const auto* frame = screen.SelectedGameImage->GetComponent<engine::RectTransform>();
    // The frame is 5 units larger than the slot in each direction, so a slot of 100 by 100 gets a
    // frame of 105 by 105.
    EXPECT_EQ(frame->sizeDelta(),
              slot->GetComponent<engine::RectTransform>()->rect().size() + engine::Vector2(5, 5));
    // A hidden slot does not answer.
    Named("G2")->SetActive(false);
    MoreGamesMainMenu::GameSelection.Invoke("G2", MoreGamesMainMenu::kParent);
    EXPECT_EQ(screen.SelectedGameImage->parent(), slot);
}

// The row is filled by copying a template for each general game that has no icon yet. Existing
// children are recognised by name.
TEST_F(HouseAdWidgetsTest, TheIconRowListsTheGeneralGamesOnceAndATapWarnsBeforeTheStore) {
    Catalogue(3, 0);
    engine::GameObject& row = Make("IconRow");
    row.SetActive(false);
    engine::GameObject& content = engine::GameObject::Create("Content", &row);
    engine::GameObject& dummy = engine::GameObject::Create("DummyContent", &row);
    dummy.AddComponent<engine::RectTransform>();
    dummy.AddComponent<engine::RawImage>();
    dummy.AddComponent<engine::Button>();
    // The template stays hidden so that it isn't seen as an icon itself.
    dummy.SetActive(false);
    // Placed before the row wakes, so that three games must lead to three children and not four,
    // with the new ones added behind it in list order.
    engine::GameObject::Create("G1", &content);
    auto& setting = row.AddComponent<SpotAdsSetting>();
    setting.Content = &content;
    setting.DummyContent = &dummy;
    // Activated only after both fields are set, since filling the row needs them; two frames then
    // give it time to do so.
    row.SetActive(true);
    Step(2);
    ASSERT_EQ(content.childCount(), 3);
    EXPECT_EQ(content.GetChild(0)->name(), "G1") << "an icon already there is kept";
    EXPECT_EQ(content.GetChild(1)->name(), "G0");
    EXPECT_EQ(content.GetChild(2)->name(), "G2");
    EXPECT_NE(content.GetChild(1)->GetComponent<engine::RawImage>()->texture.get(), nullptr);

    // Cutting the network before the tap makes the outcome visible as a popup: the player is told
    // the connection is missing.
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    setting.OnGameIconClick(*content.GetChild(1));
    Settle(0.5);
    EXPECT_EQ(Top(), "ConnectionLostPopup");
}

}  // namespace
}  // namespace game::testing
