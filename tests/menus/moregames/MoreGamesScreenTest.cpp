// The more-games screens over the menu: pages and dots for the list sizes around a page's slot count,
// swipes around the threshold, the automatic advance, the choice of game and its frame, the badge, the
// landscape pages, the banner without network and the offline and desktop-store differences.

#include <gtest/gtest.h>

#include "MoreGamesFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/InputController.h"
#include "menus/moregames/IconSizeHandler.h"

namespace game::testing {
namespace {

using Kind = MoreGamesKind;

class MoreGamesScreenTest : public MoreGamesFixture {};

// Each pair of cases sits on both sides of a full page: 12 slots for the main menu in portrait, 8
// in landscape, 24 for Windows and 18 for OfflineWindows. One game more has to open a second page.
TEST_F(MoreGamesScreenTest, PagesAndDotsFollowTheSlotsOfAPage) {
    const struct {
        Kind kind;
        bool landscape;
        int games;
        int pages;
    } cases[] = {
        {Kind::MainMenu, false, 12, 1},      {Kind::MainMenu, false, 13, 2},
        {Kind::MainMenu, true, 8, 1},        {Kind::MainMenu, true, 9, 2},
        {Kind::Windows, true, 24, 1},        {Kind::Windows, true, 25, 2},
        {Kind::OfflineWindows, true, 18, 1}, {Kind::OfflineWindows, true, 19, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(MoreGamesVariant::Of(c.kind).component) + " " + std::to_string(c.games) +
                     (c.landscape ? " landscape" : " portrait"));
        // Restarts the game for each case, so no screen or stored tab carries over. The pair stays
        // balanced, since the framework calls SetUp before the body and TearDown after it.
        TearDown();
        SetUp();
        Catalogue(c.games);
        // The offline screens page the packaged catalogue in the general tab: the kids tab shows these.
        const bool offline = MoreGamesVariant::Of(c.kind).offline;
        // Both the list and the stored tab have to be in place before Open, so that the screen
        // starts on the kids tab with the long list.
        if (offline) {
            Ads().ChildGameList = Ads().ParentGameList;
            engine::Prefs::SetString(MoreGamesMainMenu::kLastTabKey, MoreGamesMainMenu::kChild);
        }
        MoreGamesMainMenu& screen = Open(c.kind);
        if (c.landscape) Turn(true);
        // Picks the strip that was filled for this case: the kids one for the offline kinds,
        // otherwise the general one of the current orientation.
        const engine::RectTransform* strip = c.landscape ? (offline ? screen.ChildContent_Landscape.get()
                                                                    : screen.ParentContent_Landscape.get())
                                                         : screen.ParentContent.get();
        EXPECT_EQ(Pages(strip), c.pages);
        engine::GameObject* dots = c.landscape ? (offline ? screen.ChildPagging_Landscape.get()
                                                          : screen.ParentPagging_Landscape.get())
                                               : screen.ParentPagging.get();
        engine::GameObject* arrows = offline ? screen.Navigation_child.get() : screen.NavigationParent.get();
        switch (c.kind) {
            case Kind::MainMenu: {
                // A single page keeps its dot but shows none.
                const auto* first = dots->FindChild("Page0")->GetComponent<engine::Image>();
                EXPECT_EQ(first->enabled(), c.pages > 1);
                EXPECT_EQ(dots->FindChild("Page1") != nullptr, c.pages > 1);
                // Twelve of the 13 games fill the first page, so G12 takes the first slot of the
                // second page. The next slot object still exists there but is switched off, so
                // unused slots are hidden, not removed.
                if (c.games == 13) {
                    engine::GameObject* second = strip->gameObject().FindChild("Content1/TopPart");
                    ASSERT_NE(second, nullptr);
                    EXPECT_EQ(second->GetChild(0)->name(), "G12");
                    EXPECT_TRUE(second->GetChild(0)->activeSelf());
                    EXPECT_FALSE(second->GetChild(1)->activeSelf());
                }
                break;
            }
            case Kind::Windows: {
                // Unlike the main menu, this kind makes no dot at all for a single page.
                EXPECT_EQ(dots->FindChild("Page0") != nullptr, c.pages > 1);
                EXPECT_EQ(dots->FindChild("Page1") != nullptr, c.pages > 1);
                EXPECT_EQ(arrows->activeSelf(), c.pages > 1);
                const auto* bottom = screen.ParentMainContent_LandScape->FindChild("BottomPart")
                                         ->GetComponent<engine::RectTransform>();
                // With more than one page the bottom part sits 20 units higher, at -10 instead of
                // -30, while x stays at -20.
                EXPECT_EQ(bottom->anchoredPosition(),
                          c.pages > 1 ? engine::Vector2(-20, -10) : engine::Vector2(-20, -30));
                break;
            }
            // Reached here by OfflineWindows, where the dots are shown or hidden as a whole
            // through their container.
            default:
                EXPECT_EQ(dots->activeSelf(), c.pages > 1);
                EXPECT_EQ(arrows->activeSelf(), c.pages > 1);
                break;
        }
    }
}

// The threshold itself does not count: the main menu needs more than 30 pixels and Windows more
// than 75, so -30 and -75 stay while -31 and -76 turn. A negative dx moves left, which leads to
// the next page.
TEST_F(MoreGamesScreenTest, ASwipeBeyondTheThresholdInsideTheWindowTurnsThePage) {
    const struct {
        Kind kind;
        float dx;
        int page;
    } cases[] = {
        {Kind::MainMenu, -30, 0},
        {Kind::MainMenu, -31, 1},
        {Kind::Windows, -75, 0},
        {Kind::Windows, -76, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(MoreGamesVariant::Of(c.kind).component) + " " + std::to_string(c.dx));
        TearDown();
        SetUp();
        Catalogue(30);
        MoreGamesMainMenu& screen = Open(c.kind);
        SwipeBy(screen, c.dx);
        EXPECT_EQ(screen.CurrentParentPage, c.page);
        if (c.page == 1) {
            // The same distance in the other direction, so the threshold is checked for going back
            // too.
            SwipeBy(screen, -c.dx);
            EXPECT_EQ(screen.CurrentParentPage, 0) << "the other way goes back";
        }
    }
}

TEST_F(MoreGamesScreenTest, SwipesStopAtTheEndsAndTheAdvanceWrapsAround) {
    // Thirteen games give two portrait pages, 12 and 1, so page 0 is the first and page 1 the
    // last.
    Catalogue(13);
    MoreGamesMainMenu& screen = Open();
    SwipeBy(screen, 200);
    EXPECT_EQ(screen.CurrentParentPage, 0) << "nothing before the first page";
    // At 200 pixels this is far beyond the threshold, so only the end point outside the window can
    // keep the page from turning.
    SwipeBy(screen, -200, false);
    EXPECT_EQ(screen.CurrentParentPage, 0) << "a swipe ending outside the window";
    SwipeBy(screen, -200);
    EXPECT_EQ(screen.CurrentParentPage, 1);
    SwipeBy(screen, -200);
    EXPECT_EQ(screen.CurrentParentPage, 1) << "nothing after the last page";
    // The dot of the current page carries the EnablePage sprite, so the dots have to follow the
    // swipe as well as the page number does.
    EXPECT_EQ(screen.ParentPagging->FindChild("Page1")->GetComponent<engine::Image>()->sprite.get(),
              screen.EnablePage);
    // The advance waits its six seconds from the last page change, then goes back to the first page.
    Settle(6.5);
    // Counted from the last page change, this check falls at about 7 seconds and the next at about
    // 13.5. Advances at about 6 and 12 seconds put exactly one before each check, and a wait much
    // over 6.5 could let in another.
    EXPECT_EQ(screen.CurrentParentPage, 0);
    Settle(6.5);
    EXPECT_EQ(screen.CurrentParentPage, 1);
}

TEST_F(MoreGamesScreenTest, ADragAcrossTheStripReachesTheScreenThroughTheSwipeDetector) {
    Catalogue(13);
    MoreGamesMainMenu& screen = Open();
    const engine::Rect window =
        screen.ParentContent->gameObject().parent()->GetComponent<engine::RectTransform>()->worldRect();
    // SwipeBy calls the screen's swipe handlers itself, while this drag enters through the event
    // system and so covers the link between detector and screen. It runs 200 pixels to the left,
    // well past the threshold.
    engine::EventSystem::Get().InjectDrag({window.center().x + 100, window.center().y},
                                          {window.center().x - 100, window.center().y});
    Settle(0.5);
    EXPECT_EQ(screen.CurrentParentPage, 1);
}

// Only an empty stored id falls back to the first game. An id that is no longer in the catalogue,
// such as GONE, chooses nothing: the frame is hidden, the banner has no texture and the name is
// empty.
TEST_F(MoreGamesScreenTest, TheStoredGameOrTheFirstIsFramedWithItsBannerAndName) {
    const struct {
        const char* stored;
        const char* framed;  // the frame's icon; empty: no frame shown
        const char* name;
    } cases[] = {{"", "G0", "Name G0"}, {"G3", "G3", "Name G3"}, {"GONE", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        Catalogue(5);
        // Written before Open, because the stored choice is applied while the screen starts up.
        engine::Prefs::SetString(MoreGamesMainMenu::kLastParentKey, c.stored);
        MoreGamesMainMenu& screen = Open();
        const engine::GameObject* frame = screen.SelectedGameImage.get();
        if (*c.framed) {
            EXPECT_TRUE(frame->activeSelf());
            // The frame is a child of the chosen icon, and icons are named by game id, so the
            // parent's name tells which game is framed.
            EXPECT_EQ(frame->parent()->name(), c.framed);
            EXPECT_NE(screen.BannerObjParent->texture.get(), nullptr);
        } else {
            EXPECT_FALSE(frame->activeSelf());
            EXPECT_EQ(screen.BannerObjParent->texture.get(), nullptr);
        }
        EXPECT_EQ(screen.SelectedGameNameTextParent->text.get(), c.name);
    }
}

TEST_F(MoreGamesScreenTest, AnIconTapChoosesItsGameAndTheBannerOpensItsStorePage) {
    // Forgets links opened earlier, since the checks below count them exactly.
    engine::AppStoreStandIn::Reset();
    Catalogue(5);
    MoreGamesMainMenu& screen = Open();
    // The handler takes the icon object itself, and the object's name is the game id that ends up
    // in the stored key.
    screen.OnIconButonClick(*Named("G2"));
    EXPECT_EQ(engine::Prefs::GetString(MoreGamesMainMenu::kLastParentKey, ""), "G2");
    EXPECT_EQ(screen.SelectedGameImage->parent()->name(), "G2");
    // Runs the tap's frames and reopens input, so the banner click that follows is not turned
    // away.
    Settle(1);
    screen.OnBannerClick();
    Settle(1);
    const auto links = engine::AppStoreStandIn::OpenedStoreLinks();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_NE(links[0].find("com.example.G2"), std::string::npos);

    // Without network the banner leads to the connection popup, and the link count staying at 1
    // shows that no store page was opened as well.
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    screen.OnBannerClick();
    Settle(1);
    EXPECT_EQ(Top(), "ConnectionLostPopup");
    EXPECT_EQ(engine::AppStoreStandIn::OpenedStoreLinks().size(), 1u);
}

TEST_F(MoreGamesScreenTest, TheKidsBadgeGoesForGoodOnceTheKidsTabWasOpened) {
    // The default of two kids games applies here, so the kids tab has something to show a badge
    // for.
    Catalogue(5);
    MoreGamesMainMenu& first = Open();
    EXPECT_TRUE(first.BadgePortrait->activeSelf());
    first.OnChildButtonClick();
    Settle(1);
    EXPECT_EQ(first.SelectedSectionName, "Child");
    EXPECT_FALSE(first.BadgePortrait->activeSelf());
    EXPECT_TRUE(first.ChildMainContent->activeSelf());
    EXPECT_FALSE(first.ParentMainContent->activeSelf());
    first.OnCloseButtonPressed();
    Settle(1);
    ASSERT_EQ(Top(), "MainMenu");
    Settle(1);
    // The kids tab was the last one used, and reopening on it could hide the badge by itself.
    // Storing the general tab makes the check rest on what was remembered from the first visit.
    engine::Prefs::SetString(MoreGamesMainMenu::kLastTabKey, MoreGamesMainMenu::kParent);
    MoreGamesMainMenu& again = Open();
    EXPECT_FALSE(again.BadgePortrait->activeSelf());
    EXPECT_FALSE(again.BadgeLandscape->activeSelf());
}

TEST_F(MoreGamesScreenTest, OnlyTheFirstTurnToLandscapeBuildsItsPages) {
    // Nine games fit one portrait page of 12 slots but need two landscape pages of 8, so the two
    // layouts give different counts.
    Catalogue(9);
    MoreGamesMainMenu& screen = Open();
    // The landscape strip stays empty until the first turn, as Open builds only the portrait
    // pages.
    EXPECT_EQ(Pages(screen.ParentContent_Landscape.get()), 0);
    Turn(true);
    EXPECT_EQ(screen.CurrentOrientation, "Landscape");
    EXPECT_EQ(Pages(screen.ParentContent_Landscape.get()), 2);
    EXPECT_EQ(Pages(screen.ChildContent_Landscape.get()), 1);
    Turn(false);
    Turn(true);
    // Building again on the second turn would leave four pages here instead of two.
    EXPECT_EQ(Pages(screen.ParentContent_Landscape.get()), 2);
    EXPECT_EQ(Pages(screen.ParentContent.get()), 1);
}

TEST_F(MoreGamesScreenTest, TheOfflineScreenWithoutKidsGamesShowsTheHeading) {
    Catalogue(0, 0);
    // Catalogue has just set this to true, so it has to be switched off after that call and before
    // Open.
    Ads().IsSpotAdAvailable = false;
    MoreGamesMainMenu& screen = Open(Kind::Offline);
    EXPECT_FALSE(screen.TopPanel->activeSelf());
    EXPECT_TRUE(screen.OurGames->activeSelf());
    EXPECT_EQ(Pages(screen.ChildContent.get()), 0);
    // The general tab shows the packaged catalogue.
    EXPECT_EQ(Pages(screen.ParentContent.get()), 1);
    // Opening the screen leaves 1 under this key, which reads as 0 as long as nothing was stored.
    EXPECT_EQ(engine::Prefs::GetInt(MoreGamesMainMenu::kMoreGamesOpenKey, 0), 1);
}

TEST_F(MoreGamesScreenTest, TheStoreScreensFirstIconTapIsSilentAndItsArrowsShowTheEnds) {
    Catalogue(30);
    // As from the menu's button, whose press keeps input shut while the screen builds its pages.
    InputController::Instance().DisableInputForDelay(0.5001f);
    MoreGamesMainMenu& screen = Open(Kind::Windows);
    // Swapped in before the first tap, so that each tap's sound can be counted as a PlayOneShot
    // call.
    auto& audio = engine::Audio::UseSilent();
    const auto taps = [&] { return audio.CallsOf(engine::AudioCall::Kind::PlayOneShot).size(); };
    screen.OnIconButonClick(*Named("G1"));
    EXPECT_EQ(taps(), 0u);
    Settle(0.5);
    // The second tap differs from the first in that input has been reopened by Settle, and now
    // exactly one sound is played.
    screen.OnIconButonClick(*Named("G2"));
    EXPECT_EQ(taps(), 1u);

    // Thirty games over 24 slots make two landscape pages. Previous therefore starts out disabled
    // and Next enabled, and one step to the right swaps them.
    Turn(true);
    const auto arrow = [&](const char* which) {
        return screen.NavigationParent->FindChild(std::string(which) + "/Image")
            ->GetComponent<engine::Image>()
            ->sprite.get();
    };
    EXPECT_EQ(arrow("Previous"), screen.Navigation_DisableImage);
    EXPECT_EQ(arrow("Next"), screen.Navigation_EnableImage);
    screen.OnRightSwapClick();
    Settle(1);
    // Landscape keeps its own page number, apart from the portrait CurrentParentPage.
    EXPECT_EQ(screen.CurrentParentPage_Land, 1);
    EXPECT_EQ(arrow("Previous"), screen.Navigation_EnableImage);
    EXPECT_EQ(arrow("Next"), screen.Navigation_DisableImage);
    // Pressed on the last page, the arrow must neither go past it nor wrap round, although the
    // automatic advance does wrap.
    screen.OnRightSwapClick();
    Settle(1);
    EXPECT_EQ(screen.CurrentParentPage_Land, 1) << "the last page's next arrow changes nothing";
}

// Text that is no number, zero, negative numbers and values that are not finite all give six
// seconds. "inf" needs a check of its own, since it would pass a plain test for being above zero.
TEST(MoreGamesSettingsTest, TheAdvanceIntervalIsAPositiveNumberOrSixSeconds) {
    const struct {
        const char* value;
        float seconds;
    } cases[] = {{"6", 6}, {"2.5", 2.5f}, {"", 6}, {"soon", 6}, {"0", 6}, {"-3", 6}, {"nan", 6}, {"inf", 6}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MoreGamesMainMenu::SwipeSpeedFrom(c.value), c.seconds) << c.value;
}

// The limit is 1.4 and is itself excluded: 1.39 gives 0.85 and 1.4 gives 0. 1080 by 1920 is a
// ratio of 0.5625, well below it.
TEST(MoreGamesSettingsTest, NarrowScreensDrawTheIconsSmaller) {
    const struct {
        float ratio;
        float scale;  // 0: unchanged
    } cases[] = {{1080.0f / 1920, 0.85f}, {1.2f, 0.85f}, {1.39f, 0.85f}, {1.4f, 0}, {1.5f, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(IconSizeHandler::ScaleFor(c.ratio), c.scale) << c.ratio;
    // This variant also gives a scale for wide ratios: 1.2 yields 0.8, and 2 has to land between
    // 0.865 and 0.875.
    EXPECT_FLOAT_EQ(IconSizeHandler::ScaleForAnyRatio(1.2f), 0.8f);
    EXPECT_NEAR(IconSizeHandler::ScaleForAnyRatio(2), 0.87f, 0.005f);
}

}  // namespace
}  // namespace game::testing
