// The in-level theme screens in a miniature main scene over a recording board: the in-game shop's
// carousel and its closing event, the board theme popup's hold on the board's touch and its placement,
// and the first-time stepper's arrows.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "GiftFixture.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/CustomizeShopPopup.h"
#include "rewards/customise/CustomiseRules.h"
#include "rewards/shop/ShopBoardView.h"
#include "rewards/themeshop/CarouselLayout.h"
#include "rewards/themeshop/CustomizeGameplay.h"
#include "rewards/themeshop/CustomizeOnBoard1.h"
#include "rewards/themeshop/CustomizeShopInGame.h"
#include "rewards/themeshop/ThemeImagesChanger.h"
#include "services/Analytics.h"
#include "services/FirebaseController.h"

namespace game::testing {
namespace {

using engine::GameObject;
constexpr auto Theme = CustomiseKind::Theme;

// Takes the board's place in every test here: the screens reach it through ShopBoardView's lookup,
// and it only notes what they ask of it. The public fields are the record that the tests read.
class RecordingBoard final : public ShopBoardView {
public:
    int closed = 0;
    bool touch = true;
    // Reads 2 while the board popup is open and 0 once it has closed, so a value left at 2 would
    // mean the theme button was never put back in its order.
    int order = 0;
    // The position handed to the screens for the theme button. A test that turns the screen must
    // change it before raising the orientation event, as the popup takes its place from here.
    engine::Vector3 button{40, -300, 0};
    // A close gives the touch back by itself, so a test that sees touch become true after a close
    // proves that the close was reported, not that the screen called SetTouchBoard.
    void ClosedCustomiseGameplay() override {
        ++closed;
        touch = true;
    }
    void UpdatePowerCount() override {}
    void ShowUpdatePowerCountParticle() override {}
    void SetTouchBoard(bool takes) override { touch = takes; }
    std::optional<engine::Vector3> ThemeButtonPosition() const override { return button; }
    void SetThemeButtonOrder(int o) override { order = o; }
};

class ThemeShopInLevelTest : public GiftFixture {
protected:
    void SetUp() override {
        GiftFixture::SetUp();
        // The lambda holds a pointer to this fixture, which is valid for the length of one test.
        // It is set before any screen opens, so every screen a test opens finds the recording
        // board.
        ShopBoardView::SetLookup([this]() -> ShopBoardView* { return &board; });
    }
    void TearDown() override {
        // Must be undone for each test: the lookup is static and would otherwise keep returning
        // the board of a fixture that no longer exists.
        ShopBoardView::SetLookup(nullptr);
        GiftFixture::TearDown();
    }
    // Opens a screen by name and runs 0.3 s of game time, so the checks see it after its opening
    // steps. The component is dereferenced unchecked, so T must be a component on the root object
    // of the named screen.
    template <class T>
    T& OpenScreen(const std::string& name) {
        T& screen = *Open(name).GetComponent<T>();
        Advance(0.3);
        return screen;
    }
    // Closes through the back key path of the stack rather than through a screen's own button,
    // then runs a full second so that delayed closing work has finished before anything is
    // checked.
    void CloseTop() {
        StackManager::Instance()->OnBackButtonPressed(true);
        Advance(1);
    }
    // Builds the analytics service by hand. The initialisation is a coroutine, so it needs the
    // steps that follow to complete; a theme event logged before then would not be recorded.
    void StartAnalytics() {
        GameObject& services = Make("FirebaseController");
        services.AddComponent<Analytics>();
        auto& controller = services.AddComponent<FirebaseController>();
        controller.StartCoroutine(controller.InitializeFirebase());
        Step(3);
    }
    // Gives the ABvalue of each theme_used_onboard event in the order of logging. An event without
    // that parameter still yields an entry, an empty string, so the size of the result is the true
    // number of events and a missing value shows up as a mismatch.
    static std::vector<std::string> ThemeEvents() {
        std::vector<std::string> values;
        for (const auto& record : engine::AnalyticsRecorder::ReadAll("event")) {
            if (record.name != "theme_used_onboard") continue;
            const auto at = record.params.find("ABvalue");
            values.push_back(at == record.params.end() ? "" : at->second);
        }
        return values;
    }
    bool Owns(int id) { return customise::IsOwned(profile().Data(), Theme, id); }

    RecordingBoard board;
};

// Walks the carousel with a list length set by hand, so the arrow rules are tested apart from how
// many themes the catalogue holds.
TEST_F(ThemeShopInLevelTest, CarouselStopsAtBothEnds) {
    auto& shop = OpenScreen<CustomizeShopInGame>("CustomizeShopInGame_Brenlow");
    ASSERT_TRUE(shop.SeparateList);
    EXPECT_GT(shop.totalThemeCount, 1);
    EXPECT_FALSE(shop.PreThemeButton->activeSelf());

    // Five themes give the indexes 0 to 4. The count and the index are written straight into the
    // screen, so the arrows are stale until the next call refreshes them.
    shop.totalThemeCount = 5;
    shop.CurrentIndexThemeID = 0;
    // A move by 0 keeps the index and only works out the arrows again: at index 0 the previous
    // button goes and the next one shows.
    shop.onMoveSpininGrid(0);
    EXPECT_FALSE(shop.PreThemeButton->activeSelf());
    EXPECT_TRUE(shop.nextThemeButton->activeSelf());
    for (int tap = 1; tap <= 4; ++tap) {
        shop.onNextPressedBtn();
        EXPECT_EQ(shop.CurrentIndexThemeID, tap);
        EXPECT_TRUE(shop.PreThemeButton->activeSelf());
    }
    EXPECT_FALSE(shop.nextThemeButton->activeSelf());
    // A fifth tap at index 4 would give 5, one past the end; the index must stay at 4 even though
    // the handler is called directly, past the hidden button.
    shop.onNextPressedBtn();
    EXPECT_EQ(shop.CurrentIndexThemeID, 4);
    // The grid slides rather than jumps, so the position is read only after half a second, and
    // with a tolerance of half a unit. The expected x is index 4 times one carousel step.
    Advance(0.5);
    GameObject* viewport = shop.ContentObjects_Portrait[0]->FindChild("Scroll View/Viewport");
    EXPECT_NEAR(viewport->GetComponent<engine::RectTransform>()->anchoredPosition().x,
                4 * CustomizeShopInGame::kCarouselStep, 0.5f);
    shop.onPrePressedBtn();
    EXPECT_EQ(shop.CurrentIndexThemeID, 3);

    // One theme: nowhere to go, yet the next button stays.
    shop.totalThemeCount = 1;
    shop.CurrentIndexThemeID = 0;
    shop.onMoveSpininGrid(0);
    shop.onNextPressedBtn();
    EXPECT_EQ(shop.CurrentIndexThemeID, 0);
    EXPECT_FALSE(shop.PreThemeButton->activeSelf());
    EXPECT_TRUE(shop.nextThemeButton->activeSelf());
}

// Turns both templates through two portrait and two landscape sizes. The order alternates, so each
// size after the first is reached by a real turn and not by a resize within the same orientation.
TEST_F(ThemeShopInLevelTest, BothTemplatesLayOutInEitherOrientation) {
    for (const char* name : {"CustomizeShopInGame", "CustomizeShopInGame_Brenlow"}) {
        auto& shop = OpenScreen<CustomizeShopInGame>(name);
        for (const auto& [w, h] : {std::pair{540, 960}, {960, 540}, {1080, 1920}, {1920, 1080}}) {
            const bool landscape = w > h;
            // The size is set before the event is raised, so a listener that measures the screen
            // while handling the turn already sees the new one.
            engine::Screen::SetSize(w, h);
            OrientationDetector::OnOrientationChanged.Invoke(
                landscape ? engine::ScreenOrientation::LandscapeLeft : engine::ScreenOrientation::Portrait);
            Advance(0.3);
            const std::string shape = std::to_string(w) + "x" + std::to_string(h);
            // The pictures go to the build folder for looking at by eye. Only the saving is
            // checked here; their content is not compared with anything.
            EXPECT_TRUE(SaveScreenshot(std::filesystem::path(CORRIDORS_BINARY_DIR) / "screenshots" /
                                           (std::string(name) + "-" + shape + ".png"),
                                       w, h));
            // The card stays on the screen, and the layout for this orientation is the one drawn.
            const engine::Rect screen = Find("Canvas")->GetComponent<engine::RectTransform>()->worldRect();
            const engine::Rect card = Find(std::string("Canvas/") + name + "/MainContent")
                                          ->GetComponent<engine::RectTransform>()
                                          ->worldRect();
            EXPECT_TRUE(card.xMin() >= screen.xMin() && card.xMax() <= screen.xMax() &&
                        card.yMin() >= screen.yMin() && card.yMax() <= screen.yMax())
                << name << " " << shape;
            // The two templates turn in different ways. The one with SeparateList has a
            // CarouselLayout that reports which shape it has taken, so that flag is checked and
            // the tree checks below are skipped.
            if (shop.SeparateList) {
                EXPECT_EQ(shop.GetComponent<CarouselLayout>()->wide(), landscape) << shape;
                continue;
            }
            // The other template has a separate tree for each orientation. Two levels above the
            // first content object is the node that is switched on or off, and exactly one of the
            // two nodes may be active.
            GameObject* portrait = shop.ContentObjects_Portrait[0]->parent()->parent();
            GameObject* wide = shop.ContentObjects_Landscape[0]->parent()->parent();
            EXPECT_EQ(portrait->activeInHierarchy(), !landscape) << name << " " << shape;
            EXPECT_EQ(wide->activeInHierarchy(), landscape) << name << " " << shape;
        }
        // Back to portrait before closing, so the second template starts from the same shape as
        // the first and the later tests do not inherit a landscape screen.
        engine::Screen::SetSize(540, 960);
        OrientationDetector::OnOrientationChanged.Invoke(engine::ScreenOrientation::Portrait);
        CloseTop();
    }
}

// The event depends on the theme at opening compared with the theme at closing, and its value
// tells the screens apart: "3" and "2" for the two shop templates, "1" for the stepper.
TEST_F(ThemeShopInLevelTest, ClosingLogsWhichScreenChangedTheTheme) {
    StartAnalytics();
    const std::size_t before = ThemeEvents().size();
    // The cases below rest on theme 10 being the selected one: the undone change goes 10, 1, 10,
    // and the first logged change goes 10 to 1.
    ASSERT_EQ(profile().playerThemeId, 10);

    // No change, and a change undone, log nothing.
    OpenScreen<CustomizeShopInGame>("CustomizeShopInGame");
    CloseTop();
    auto& undone = OpenScreen<CustomizeShopInGame>("CustomizeShopInGame");
    // Selecting takes two calls in this order: the first clears the old selection, the second
    // marks the new one. Reversed, the clearing call would follow the selection it is meant to
    // precede.
    undone.makeAllThemeOff();
    undone.setThisThemeOn(1);
    undone.makeAllThemeOff();
    undone.setThisThemeOn(10);
    CloseTop();
    EXPECT_EQ(ThemeEvents().size(), before);

    struct Case {
        const char* screen;
        int theme;
        const char* logged;
    };
    // Each theme must differ from the one the previous case left, or there would be nothing to
    // log. The run is 10 to 1 in the first case and 1 to 0 in the second.
    for (const Case& c : {Case{"CustomizeShopInGame", 1, "3"}, Case{"CustomizeShopInGame_Brenlow", 0, "2"}}) {
        SCOPED_TRACE(c.screen);
        int changes = 0;
        // The subscription lives for one pass of the loop, so the count covers this screen alone.
        // It must end at 1: clearing the old theme does not count as a change, setting the new one
        // does.
        const engine::Subscription changed =
            CustomizeShopInGame::OnThemeChanged.Subscribe([&] { ++changes; });
        auto& shop = OpenScreen<CustomizeShopInGame>(c.screen);
        shop.makeAllThemeOff();
        shop.setThisThemeOn(c.theme);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(profile().playerThemeId, c.theme);
        // Taken after the theme was set, so the increase by one belongs to the closing of the
        // screen and not to the change of theme.
        const int closedBefore = board.closed;
        CloseTop();
        EXPECT_EQ(board.closed, closedBefore + 1);
        ASSERT_FALSE(ThemeEvents().empty());
        EXPECT_EQ(ThemeEvents().back(), c.logged);
    }

    auto& stepper = OpenScreen<CustomizeOnBoard1>("CustomizeOnBoard1");
    // The loop left theme 0 selected, so one step to the right gives theme 1 and the close has a
    // change to log.
    stepper.onArrowRightBtn();
    CloseTop();
    EXPECT_EQ(ThemeEvents().back(), "1");
    // Two shop cases and one stepper make three events; the two visits without a lasting change
    // added none.
    EXPECT_EQ(ThemeEvents().size(), before + 3);
}

// One marker listens while three different screens change the theme, which runs 10, 1, 0, 1 and
// finally 2. The count must rise by exactly one for each change, whichever screen made it.
TEST_F(ThemeShopInLevelTest, EveryScreenThatChangesTheThemeReachesTheThemeMarker) {
    auto& marker = Make("ThemePictures").AddComponent<ThemeImagesChanger>();
    auto& inGame = OpenScreen<CustomizeShopInGame>("CustomizeShopInGame_Brenlow");
    inGame.makeAllThemeOff();
    inGame.setThisThemeOn(1);
    EXPECT_EQ(marker.themeChangesHeard(), 1) << "the in-game shop";
    CloseTop();
    auto& shop = OpenScreen<CustomizeShopPopup>("CustomizeShopPopup");
    shop.makeAllThemeOff();
    shop.setThisThemeOn(0);
    EXPECT_EQ(marker.themeChangesHeard(), 2) << "the customisation shop";
    CloseTop();
    auto& stepper = OpenScreen<CustomizeOnBoard1>("CustomizeOnBoard1");
    stepper.onArrowRightBtn();
    EXPECT_EQ(marker.themeChangesHeard(), 3) << "the stepper";
    CloseTop();
    marker.gameObject().SetActive(false);
    auto& again = OpenScreen<CustomizeShopInGame>("CustomizeShopInGame");
    again.makeAllThemeOff();
    again.setThisThemeOn(2);
    EXPECT_EQ(marker.themeChangesHeard(), 3) << "a disabled marker hears nothing";
}

// The popup takes the board's touch when it opens, and the board gets it back only with the
// closing event. A confirmation opened on top must not count as that close.
TEST_F(ThemeShopInLevelTest, BoardPopupHoldsTheBoardUntilItCloses) {
    auto& popup = OpenScreen<CustomizeGameplay>("CustomizeGameplay");
    EXPECT_FALSE(board.touch);
    EXPECT_EQ(board.order, 2);
    EXPECT_EQ(board.closed, 0);
    ASSERT_NE(popup.RowOf(0, false), nullptr);
    EXPECT_EQ(popup.RowOf(10, false)->GetSiblingIndex(), 0) << "the selected theme leads";

    // A coin unlock: the confirmation over the popup, which stays; the board waits for both.
    ASSERT_TRUE(profile().UpdateTotalCoin(1000 - profile().GetTotalCoin(), CoinType::freeCoins, false));
    popup.onCoinBtnPressed(*popup.RowOf(3, false));
    Advance(1);
    EXPECT_EQ(Top(), "PurchaseSuccessfulPopup");
    EXPECT_TRUE(Owns(3));
    EXPECT_EQ(profile().playerThemeId, 3);
    CloseTop();
    EXPECT_EQ(Top(), "CustomizeGameplay");
    EXPECT_EQ(board.closed, 0);
    EXPECT_FALSE(board.touch);

    // Selecting another owned theme closes it and hands the board back.
    popup.onCheckOffBtnPressed(*popup.RowOf(0, false));
    Advance(1);
    EXPECT_NE(Top(), "CustomizeGameplay");
    EXPECT_EQ(board.closed, 1);
    EXPECT_TRUE(board.touch);
    EXPECT_EQ(board.order, 0);
    EXPECT_EQ(profile().playerThemeId, 0);

    // The back key closes it the same way.
    OpenScreen<CustomizeGameplay>("CustomizeGameplay");
    EXPECT_FALSE(board.touch);
    CloseTop();
    EXPECT_TRUE(board.touch);
    EXPECT_EQ(board.closed, 2);
}

// Portrait and landscape use two different popup objects, and both are placed from the theme
// button's position. The new placement comes a short time after the turn, not at once.
TEST_F(ThemeShopInLevelTest, BoardPopupFollowsTheThemeButtonAfterATurn) {
    auto& popup = OpenScreen<CustomizeGameplay>("CustomizeGameplay");
    ASSERT_TRUE(popup.popup->activeSelf());
    EXPECT_FALSE(popup.popupLandscape->activeSelf());
    // In portrait the two axes are shared out: the arrow takes the button's x, 40, while the popup
    // takes only its y, -300.
    EXPECT_FLOAT_EQ(popup.arrow->transform().position().x, board.button.x);
    EXPECT_FLOAT_EQ(popup.popup->transform().position().y, board.button.y);

    // The button moves before the turn is announced, so a popup that kept the old position would
    // fail the checks below.
    board.button = {200, 10, 0};
    engine::Screen::SetSize(960, 540);
    OrientationDetector::OnOrientationChanged.Invoke(engine::ScreenOrientation::LandscapeLeft);
    Advance(0.05);
    EXPECT_TRUE(popup.popup->activeSelf()) << "not yet re-aligned";
    // 0.05 s after the turn the old popup still shows; with another 0.1 s, 0.15 s in total, the
    // change must be done.
    Advance(0.1);
    EXPECT_FALSE(popup.popup->activeSelf());
    ASSERT_TRUE(popup.popupLandscape->activeSelf());
    // In landscape the popup itself follows the button on both axes.
    EXPECT_FLOAT_EQ(popup.popupLandscape->transform().position().x, 200);
    EXPECT_FLOAT_EQ(popup.popupLandscape->transform().position().y, 10);
}

// The stepper moves through the list by theme id. Each step owns and selects the theme at once,
// and the arrows are hidden at 0 and at the edge of the first ten.
TEST_F(ThemeShopInLevelTest, StepperArrowsOwnEachThemeAndStayInTheList) {
    const int themes = static_cast<int>(profile().customiseData.ThemeDataList.size());
    // More than eleven themes are needed so that theme 10 is not the last one and the walk past it
    // still has somewhere to go.
    ASSERT_GT(themes, 11);

    // Opening at theme 10 hides the right arrow, at 0 the left one.
    auto& atTen = OpenScreen<CustomizeOnBoard1>("CustomizeOnBoard1");
    EXPECT_FALSE(atTen.RightButton->activeSelf());
    EXPECT_TRUE(atTen.LeftButton->activeSelf());
    CloseTop();
    // Written straight into the profile between two openings, since the screen sets up its arrows
    // from the selected theme when it opens.
    profile().playerThemeId = 0;
    auto& stepper = OpenScreen<CustomizeOnBoard1>("CustomizeOnBoard1");
    EXPECT_FALSE(stepper.LeftButton->activeSelf());
    EXPECT_TRUE(stepper.RightButton->activeSelf());

    stepper.onArrowLeftBtn();
    EXPECT_EQ(profile().playerThemeId, 0) << "nothing left of the first theme";
    const int closedBefore = board.closed;
    // Nine steps from 0 to 9. After each, the new theme's stored status is "1" and the one just
    // left is "0", so no two neighbouring themes are marked as selected together.
    for (int to = 1; to <= 9; ++to) {
        stepper.onArrowRightBtn();
        EXPECT_EQ(profile().playerThemeId, to);
        EXPECT_TRUE(Owns(to)) << "every step owns its theme, coin and video ones too";
        EXPECT_EQ(customise::ReadStatus(Theme, to), "1");
        EXPECT_EQ(customise::ReadStatus(Theme, to - 1), "0");
    }
    EXPECT_EQ(board.closed, closedBefore + 9) << "the board redraws at every step";
    EXPECT_FALSE(stepper.RightButton->activeSelf());
    EXPECT_TRUE(stepper.LeftButton->activeSelf());
    // The hidden arrow still steps on (the creator's keys reach it); past 9 it is not hidden again.
    stepper.RightButton->SetActive(true);
    stepper.onArrowRightBtn();
    EXPECT_EQ(profile().playerThemeId, 10);
    EXPECT_TRUE(stepper.RightButton->activeSelf());

    // To the list's end, and no further.
    while (profile().playerThemeId < themes - 1) stepper.onArrowRightBtn();
    stepper.onArrowRightBtn();
    EXPECT_EQ(profile().playerThemeId, themes - 1);

    // A stored theme past the end: neither arrow indexes outside the list.
    profile().playerThemeId = themes + 3;
    stepper.onArrowLeftBtn();
    stepper.onArrowRightBtn();
    EXPECT_EQ(profile().playerThemeId, themes + 3);
    // The id equal to the list size is the first invalid one, which checks the upper bound
    // exactly.
    stepper.setThisThemeOn(themes);
    EXPECT_EQ(profile().playerThemeId, themes + 3);

    // Back to theme 1 and then 0 hides the left arrow and shows the right one.
    profile().playerThemeId = 1;
    // The step from 1 to 0 has to refresh both arrows: the left one disappears and the right one
    // shows.
    stepper.onArrowLeftBtn();
    EXPECT_EQ(profile().playerThemeId, 0);
    EXPECT_FALSE(stepper.LeftButton->activeSelf());
    EXPECT_TRUE(stepper.RightButton->activeSelf());
}

}  // namespace
}  // namespace game::testing
