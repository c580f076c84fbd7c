// The new more-games screen: the tab shown on a fresh install and its badges, tab switches, the
// banner's store link, the close button's quiet time and the hand-made rows of the icon grid.

#include <gtest/gtest.h>

#include "../MenuFixture.h"
#include "engine/core/objects/GameObject.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/moregames/NewMoreGamesScreen.h"
#include "menus/moregames/NewMoreGames_Layout.h"

namespace game::testing {
namespace {

using Screen = NewMoreGamesScreen;

// Starts from the menu for each test and reads the screen through its two layout parts. Settle
// runs frames and then reopens input, so a test that wants to see input shut has to use Advance or
// check before settling.
class NewMoreGamesScreenTest : public MenuFixture {
protected:
    Screen& Open() {
        engine::GameObject* root = StackManager::Instance()->SpawnUIScreen("NewMoreGamesScreen", false, true);
        EXPECT_NE(root, nullptr);
        Settle(1);
        return *root->GetComponent<Screen>();
    }
    void Settle(double seconds) {
        Advance(seconds);
        InputController::ResetGate();
    }
    static NewMoreGames_Layout& Part(const engine::Handle<engine::GameObject>& layout) {
        return *layout->GetComponent<NewMoreGames_Layout>();
    }
    static bool Badge(const engine::Handle<engine::Text>& title) {
        return title->gameObject().FindChild("img_badge")->activeSelf();
    }
    // An app counts as chosen only when its border is shown and its name has the chosen colour, so
    // a half-updated icon fails. The app has to be in the grid, because the icon is looked up by
    // name and used directly.
    static bool Chosen(NewMoreGames_Layout& part, const std::string& app) {
        engine::GameObject* icon = part.iconArea->FindChild(app);
        return icon->FindChild(NewMoreGames_Layout::kBorderChild)->activeSelf() &&
               icon->FindChild(NewMoreGames_Layout::kNameChild)->GetComponent<engine::Text>()->color ==
                   NewMoreGames_Layout::kChosenName;
    }
};

TEST_F(NewMoreGamesScreenTest, AFreshInstallShowsTheOtherTabWithItsDefaultAppAndBadgesTheKidsTab) {
    Screen& screen = Open();
    EXPECT_TRUE(screen.GamesLayout->activeSelf());
    EXPECT_FALSE(screen.KidsLayout->activeSelf());
    NewMoreGames_Layout& games = Part(screen.GamesLayout);
    EXPECT_TRUE(Chosen(games, Screen::kDefaultParentApp));
    ASSERT_TRUE(screen.currentSelectedData);
    EXPECT_EQ(games.gamebanner->sprite.get(), screen.currentSelectedData->Banner);
    // Each layout carries both tab headers: PanelTitle_other is the header of the tab that is not
    // shown, here the kids one, and PanelTitle_current is its own.
    EXPECT_TRUE(Badge(games.PanelTitle_other)) << "the kids tab was never shown";
    EXPECT_FALSE(Badge(games.PanelTitle_current));

    screen.OnGameBannerClick();
    Settle(1);
    // The referrer is escaped, with %3D for "=" and %26 for "&", so the whole campaign text stays
    // one value of the link instead of splitting into more parameters. The last opened link is
    // compared, so earlier ones do not matter.
    EXPECT_EQ(
        engine::AppStoreStandIn::OpenedStoreLinks().back(),
        "market://"
        "details?id=com.corridors.mazebox&referrer=utm_source%3DSA%26utm_campaign%3DCORRIDORS_MOREGAMES");
}

TEST_F(NewMoreGamesScreenTest, ASwitchClearsTheOtherBadgeForGoodAndEachTabKeepsItsApp) {
    Screen& screen = Open();
    // Chooses an app other than the default, so that the check after two tab switches can tell a
    // kept choice from a reset one.
    screen.OnGameIconClick(*Part(screen.GamesLayout).iconArea->FindChild("Tile Trails"));
    Settle(1);
    EXPECT_TRUE(Chosen(Part(screen.GamesLayout), "Tile Trails"));
    EXPECT_FALSE(Chosen(Part(screen.GamesLayout), Screen::kDefaultParentApp));

    // The shown tab's own header button only blocks input.
    screen.OnLayoutChangePressed(Screen::kGamesName);
    // Checked before Settle, which would reopen input and hide the effect.
    EXPECT_FALSE(InputController::canInput());
    Settle(1);
    EXPECT_TRUE(screen.GamesLayout->activeSelf());

    screen.OnLayoutChangePressed(Screen::kKidsName);
    Settle(1);
    EXPECT_TRUE(screen.KidsLayout->activeSelf());
    EXPECT_FALSE(screen.GamesLayout->activeSelf());
    EXPECT_TRUE(Chosen(Part(screen.KidsLayout), Screen::kDefaultKidsApp));
    // The switch also stores the shown tab's name under the last-layout key.
    EXPECT_EQ(engine::Prefs::GetString(Screen::kLastLayoutKey, ""), Screen::kKidsName);

    screen.OnLayoutChangePressed(Screen::kGamesName);
    Settle(1);
    NewMoreGames_Layout& games = Part(screen.GamesLayout);
    EXPECT_TRUE(Chosen(games, "Tile Trails"));
    EXPECT_FALSE(Badge(games.PanelTitle_other)) << "the kids tab has been shown";
    // Seen from the kids layout the other tab is the games one, which was shown from the start, so
    // it has no badge either.
    EXPECT_FALSE(Badge(Part(screen.KidsLayout).PanelTitle_other));
}

TEST_F(NewMoreGamesScreenTest, TheCloseButtonShutsInputAndClosesTheScreenAMomentLater) {
    Screen& screen = Open();
    screen.OnCloseButtonPressed();
    // Advance and not Settle, because reopening the gate would let the second press through. The
    // screen has to be still open at 0.25 seconds and gone at 0.35.
    Advance(0.25);
    EXPECT_FALSE(InputController::canInput());
    EXPECT_EQ(Top(), "NewMoreGamesScreen");
    // If this press restarted the wait, the screen would still be on top at the check 0.1 seconds
    // later.
    screen.OnCloseButtonPressed();  // ignored while shut
    Advance(0.1);
    EXPECT_NE(Top(), "NewMoreGamesScreen");
}

TEST_F(NewMoreGamesScreenTest, RowsAfterTheFirstAreCentredByHand) {
    Screen& screen = Open();
    NewMoreGames_Layout& part = Part(screen.GamesLayout);
    engine::GameObject& area = *part.iconArea;
    // Replaces the icons and places them by hand as a grid would: the first row at x 0, 70, 140
    // and so on with y 0, the second at y -155. The x of -1 marks icons that have not been moved.
    // Children are destroyed at once, since the loop ends only when the child count reaches zero.
    const auto lay = [&](int first, int second) {
        while (area.childCount() > 0) engine::DestroyImmediate(*area.GetChild(0));
        for (int i = 0; i < first + second; ++i) {
            engine::GameObject& icon = engine::GameObject::Create("icon" + std::to_string(i), &area);
            icon.AddComponent<engine::RectTransform>().SetAnchoredPosition(
                {i < first ? 70.0f * i : -1.0f, i < first ? 0.0f : -155.0f});
        }
        // Switched on again each time, because the call that centres a row leaves the grid off.
        part.IconGrid->SetEnabled(true);
        part.IconGrid->spacing = {20, 35};
        part.ChangeGridSettings();
    };
    const auto x = [&](int i) {
        return area.GetChild(i)->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    };
    // Four icons above three: the second row moves from -1 to 92, 212 and 332, in steps of 120.
    lay(4, 3);
    EXPECT_FLOAT_EQ(x(4), 92);
    EXPECT_FLOAT_EQ(x(5), 212);
    EXPECT_FLOAT_EQ(x(6), 332);
    // An enabled grid would lay the icons out again and undo the positions set by hand.
    EXPECT_FALSE(part.IconGrid->enabled());
    // Five in the first row, a single row, or a first row too long: nothing moves.
    for (const auto& [first, second] : {std::pair{5, 2}, std::pair{6, 0}, std::pair{9, 2}}) {
        lay(first, second);
        EXPECT_TRUE(part.IconGrid->enabled()) << first << "+" << second;
        // With 6 and 0 there is no second row, so no icon exists at that index to look at.
        if (second > 0) {
            EXPECT_FLOAT_EQ(x(first), -1) << first << "+" << second;
        }
    }
}

}  // namespace
}  // namespace game::testing
