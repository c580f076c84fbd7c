/*
 * Drives the screen stack through spawning, the back button and despawning, and compares the names
 * on the stack, the objects left alive and the status events after each step. Prespawned screens
 * are hidden and shown again, while screens made from templates are destroyed when they close.
 * Back presses pass a timed gate, so tests wait for it first unless they force the press or test
 * the gate itself. Later fixtures add a stub board, to check where leaving a level leads, and
 * raycasters, to check which screens hear the pointer.
 */
#include <gtest/gtest.h>

#include "base/Constants.h"

#include "FrameFixture.h"
#include "board/scene/Gameplay.h"
#include "engine/device/Device.h"
#include "engine/input/GraphicRaycaster.h"
#include "frame/stack/QuitGamePopup.h"
#include "profile/UserProfile.h"

namespace game::testing {
namespace {

using engine::GameObject;
using Names = std::vector<std::string>;

class StackManagerTest : public FrameFixture {};

TEST_F(StackManagerTest, PrespawnedFullScreenHidesTheOneBelowOnlyWhenNew) {
    GameObject& menu = Prespawn("MainMenu", true);
    GameObject& episode = Prespawn("EpisodeScreen", true);
    stack().SpawnUIScreen("MainMenu");
    stack().SpawnUIScreen("EpisodeScreen");
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_TRUE(episode.activeSelf());
    EXPECT_EQ(StackNames(), (Names{"MainMenu", "EpisodeScreen"}));

    // Shown again by hand, so that a second hiding would be noticed.
    menu.SetActive(true);
    stack().SpawnUIScreen("EpisodeScreen");  // already on the stack: nothing hidden, nothing pushed
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_EQ(StackNames(), (Names{"MainMenu", "EpisodeScreen"}));
}

TEST_F(StackManagerTest, TemplatesMakeANewNamedObjectEachTimeAndHideNothing) {
    GameObject& menu = Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    GameObject* first = stack().SpawnUIScreen("CommonPopup");
    // The same name may stand on the stack more than once; each call makes its own object and
    // entry.
    GameObject* second = stack().SpawnUIScreen("CommonPopup");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "CommonPopup");
    EXPECT_EQ(first->parent(), &canvas());
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_EQ(StackNames(), (Names{"MainMenu", "CommonPopup", "CommonPopup"}));
    // An unknown name gives null and leaves no trace: no entry on the stack and no status event.
    EXPECT_EQ(stack().SpawnUIScreen("NoSuchScreen"), nullptr);
    EXPECT_EQ(StackNames().size(), 3u);
    EXPECT_EQ(statusEvents, (Names{"+MainMenu", "+CommonPopup", "+CommonPopup"}));
}

TEST_F(StackManagerTest, BackClosesATemplatePopupAndDestroysIt) {
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    // The handle turns false once the object is destroyed, which a plain pointer could not show.
    engine::Handle<GameObject> popup(stack().SpawnUIScreen("CommonPopup"));
    // Lets the block on back presses run out; an unforced press during it would be ignored and the
    // test would see no change.
    WaitGate();
    stack().OnBackButtonPressed(false);
    EXPECT_EQ(StackNames(), (Names{"MainMenu"}));
    // The name leaves the stack at once, but the object is destroyed only with the next frame.
    Step();
    EXPECT_FALSE(popup);
    EXPECT_EQ(statusEvents.back(), "-CommonPopup");
}

TEST_F(StackManagerTest, BackNeverRemovesTheMainMenuAndOnlyHidesIt) {
    GameObject& menu = Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    statusEvents.clear();
    WaitGate();
    stack().OnBackButtonPressed(false);
    EXPECT_EQ(StackNames(), (Names{"MainMenu"}));
    EXPECT_FALSE(menu.activeSelf()) << "the screen that follows opens over a hidden menu";
    EXPECT_TRUE(statusEvents.empty());
    // The menu is still on the stack, so this shows it again without adding a second entry.
    stack().SpawnUIScreen("MainMenu");
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_EQ(StackNames(), (Names{"MainMenu"}));
}

TEST_F(StackManagerTest, BackFromAPrespawnedScreenHidesItAndReopensTheOneBelow) {
    GameObject& menu = Prespawn("MainMenu", true);
    GameObject& settings = Prespawn("Settings", true);
    stack().SpawnUIScreen("MainMenu");
    stack().SpawnUIScreen("Settings");
    statusEvents.clear();
    WaitGate();
    stack().OnBackButtonPressed(false);
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_FALSE(settings.activeSelf());
    Step();
    EXPECT_NE(Find("Canvas/Settings"), nullptr) << "a hidden prespawned screen survives";
    // The reopened screen is reported before the closed one, so a listener hears of the new top
    // first.
    EXPECT_EQ(statusEvents, (Names{"+MainMenu", "-Settings"}));
}

TEST_F(StackManagerTest, BackToATemplateScreenReactivatesItInsteadOfMakingACopy) {
    Prespawn("MainMenu", true);
    Prespawn("Settings", true);
    stack().SpawnUIScreen("MainMenu");
    // EpisodeScreen is not prespawned here, so this object comes from the template and is the only
    // one of its kind.
    GameObject* episode = stack().SpawnUIScreen("EpisodeScreen");
    stack().SpawnUIScreen("Settings");  // hides the episode screen
    EXPECT_FALSE(episode->activeSelf());
    WaitGate();
    stack().OnBackButtonPressed(false);
    EXPECT_TRUE(episode->activeSelf());
    EXPECT_EQ(StackNames(), (Names{"MainMenu", "EpisodeScreen"}));
    int copies = 0;
    // Each comparison adds 0 or 1. A return that spawned by name instead of waking the hidden
    // object would give 2.
    for (GameObject* child : canvas().children()) copies += child->name() == "EpisodeScreen";
    EXPECT_EQ(copies, 1);
}

TEST_F(StackManagerTest, VetoKeepsTheWindowAndRaisesNothing) {
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    GameObject* gift = stack().SpawnUIScreen("GiftPopup");
    auto* veto = gift->GetComponent<VetoScreen>();
    // The window is asked on each back press and can refuse. A refusal leaves the stack as it is
    // and raises no event; the press is repeated below with permission to show that nothing else
    // held it back.
    veto->allowBack = false;
    statusEvents.clear();
    WaitGate();
    stack().OnBackButtonPressed(false);
    EXPECT_EQ(veto->backAsked, 1);
    EXPECT_EQ(StackNames(), (Names{"MainMenu", "GiftPopup"}));
    EXPECT_TRUE(statusEvents.empty());
    veto->allowBack = true;
    WaitGate();
    stack().OnBackButtonPressed(false);
    EXPECT_EQ(StackNames(), (Names{"MainMenu"}));
}

TEST_F(StackManagerTest, SecondBackWithinTheBlockIsIgnoredUnlessForced) {
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    stack().SpawnUIScreen("CommonPopup");
    // Two popups give three entries, so each press shows: the first leaves 2, the blocked one
    // still 2, and the forced one 1.
    stack().SpawnUIScreen("CommonPopup");
    WaitGate();
    stack().OnBackButtonPressed(false);
    Advance(0.65);
    stack().OnBackButtonPressed(false);
    EXPECT_EQ(StackNames().size(), 2u) << "0.65 s after the first back the gate is still shut";
    stack().OnBackButtonPressed(true);
    EXPECT_EQ(StackNames(), (Names{"MainMenu"}));
}

TEST_F(StackManagerTest, PopAndPeekOnAnEmptyStack) {
    EXPECT_EQ(stack().PeekScreen(), nullptr);
    EXPECT_EQ(stack().PeekScreenName(), "");
    EXPECT_EQ(stack().PopScreeen(), nullptr);
    // With nothing on the stack, a forced back and a despawn must do nothing, just as peek and pop
    // answer with null or an empty name.
    stack().OnBackButtonPressed(true);
    stack().DeSpawnUIScreen();
    EXPECT_TRUE(StackNames().empty());
}

TEST_F(StackManagerTest, DespawnDestroysTemplateScreensAndTheOneBelowTheMatchmaker) {
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    engine::Handle<GameObject> common(stack().SpawnUIScreen("CommonPopup"));
    stack().DeSpawnUIScreen();
    Step();
    EXPECT_FALSE(common) << "a popped template screen does not stay alive unseen";

    engine::Handle<GameObject> below(stack().SpawnUIScreen("CommonPopup"));
    // Despawning this screen takes the one beneath it along, so three entries shrink to the main
    // menu alone.
    engine::Handle<GameObject> finder(stack().SpawnUIScreen("opponentFindScreen"));
    statusEvents.clear();
    stack().DeSpawnUIScreen();
    Step();
    EXPECT_FALSE(finder);
    EXPECT_FALSE(below);
    EXPECT_EQ(StackNames(), (Names{"MainMenu"}));
    // Unlike a back press, despawning raises no status event.
    EXPECT_TRUE(statusEvents.empty());
}

TEST_F(StackManagerTest, DestroyedScreensLeaveTheStack) {
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    GameObject* popup = stack().SpawnUIScreen("CommonPopup");
    // Destroyed directly, without asking the stack. The stack must drop the entry itself, or
    // peeking would name a screen that is gone.
    engine::Destroy(*popup);
    Step();
    EXPECT_EQ(stack().PeekScreenName(), "MainMenu");
}

// Where apps are kept alive (a phone): Yes sends the game away and closes the prompt.
TEST_F(StackManagerTest, QuitPopupYesSchedulesBackgroundThenCloses) {
    // A static switch, so it is set back to true further down; otherwise later tests would run
    // with the phone's behaviour.
    Constants::EndsOnQuit = false;
    Prespawn("MainMenu", true);
    stack().SpawnUIScreen("MainMenu");
    GameObject* quit = stack().SpawnUIScreen("QuitGamePopup");
    engine::Handle<GameObject> handle(quit);
    WaitGate();
    quit->GetComponent<QuitGamePopup>()->OnYesButtonPressed();
    // Read after the button press and before any time passes. The count rises by one only later,
    // which shows that the press schedules the move to the background and does not make it at
    // once.
    const int before = engine::Device::SendToBackgroundCount();
    Advance(0.25);
    EXPECT_EQ(StackNames(), (Names{"MainMenu"}));
    Step();
    EXPECT_FALSE(handle);
    Constants::EndsOnQuit = true;
    EXPECT_EQ(engine::Device::SendToBackgroundCount(), before + 1) << "sent to the background, not ended";
}

// ---- routing out of a level ------------------------------------------------------------------------

class BoardStub : public Gameplay {};

// One way out of a level: the mode, type and episode switch in force, and the screen expected on
// top afterwards. The label becomes the last part of the test's name.
struct RoutingCase {
    const char* label;
    GameModes mode;
    GameType type;
    bool episodeAvailable;
    const char* expectedTop;
};

class LevelRoutingTest : public FrameFixture, public ::testing::WithParamInterface<RoutingCase> {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Spawning Gameplay now builds a root with the stub, through which the tests reach
        // Gameplay::Instance() and set its state by hand.
        engine::Templates::Register("Gameplay", [](GameObject& root) { root.AddComponent<BoardStub>(); });
        profile_ = &Make("UserProfile").AddComponent<UserProfile>();
        Prespawn("MainMenu", true);
        // The main menu lies at the bottom of the stack, so it is what remains on top when leaving
        // a level opens no other screen.
        stack().SpawnUIScreen("MainMenu");
    }
    UserProfile* profile_ = nullptr;
};

TEST_P(LevelRoutingTest, HomeFromTheBoardOpensTheModesScreen) {
    const RoutingCase& c = GetParam();
    profile_->gameMode = c.mode;
    profile_->gameType = c.type;
    Constants::IsEpisodeAvailable = c.episodeAvailable;
    engine::Handle<GameObject> board(stack().SpawnUIScreen("Gameplay"));
    // Back does nothing on a board that is not loaded, and without the home flag it would open the
    // pause popup instead of leaving.
    Gameplay::Instance()->levelloaded = true;
    Gameplay::Instance()->outcome.isHomeButtonPressed = true;
    WaitGate();
    stack().OnBackButtonPressed(false);
    Step();
    EXPECT_FALSE(board);
    EXPECT_EQ(stack().PeekScreenName(), c.expectedTop);
}

// The mode picks the screen, but two things come before it: ownPhoto is in ClassicMode, which
// alone leads to EpisodeScreen, yet its type sends it to the main menu, and noEpisodes shows the
// switch doing the same for EnemyMode.
INSTANTIATE_TEST_SUITE_P(
    Modes, LevelRoutingTest,
    ::testing::Values(
        RoutingCase{"classic", GameModes::ClassicMode, GameType::NormalMode, true, "EpisodeScreen"},
        RoutingCase{"weekly", GameModes::WeeklyChallengeMode, GameType::NormalMode, true, "WeeklyScreen"},
        RoutingCase{"online", GameModes::MultiplayerMode, GameType::NormalMode, true, "MainMenu"},
        RoutingCase{"ownPhoto", GameModes::ClassicMode, GameType::OwnPuzzleMode, true, "MainMenu"},
        RoutingCase{"noEpisodes", GameModes::EnemyMode, GameType::NormalMode, false, "MainMenu"}),
    [](const auto& param) { return std::string(param.param.label); });

// Reuses the board set-up of the routing tests. These are plain TEST_F tests with no parameter, so
// GetParam must not be called in them.
class BoardBackTest : public LevelRoutingTest {};

TEST_F(BoardBackTest, BackDuringPlayOpensPauseAndStillReportsTheBoardClosed) {
    stack().SpawnUIScreen("Gameplay");
    Gameplay::Instance()->levelloaded = true;
    statusEvents.clear();
    WaitGate();
    stack().OnBackButtonPressed(false);
    EXPECT_EQ(StackNames(), (Names{"MainMenu", "Gameplay", "PausePopup"}));
    // The board is reported closed although it stays on the stack under the popup, so listeners
    // cannot take this event as proof that it is gone.
    EXPECT_EQ(statusEvents, (Names{"+PausePopup", "-Gameplay"}));
}

TEST_F(BoardBackTest, BackDuringHelpRemovesTheHelpAndWhileLoadingDoesNothing) {
    stack().SpawnUIScreen("Gameplay");
    Gameplay& board = *Gameplay::Instance();
    WaitGate();
    stack().OnBackButtonPressed(false);
    EXPECT_EQ(StackNames(), (Names{"MainMenu", "Gameplay"})) << "not loaded yet";
    board.levelloaded = true;
    // While help is shown, back only takes the help away; the board stays and no pause popup
    // opens.
    board.hints.isHelpAvailable = true;
    WaitGate();
    stack().OnBackButtonPressed(false);
    EXPECT_FALSE(board.hints.isHelpAvailable);
    EXPECT_EQ(StackNames(), (Names{"MainMenu", "Gameplay"}));
}

TEST_F(BoardBackTest, BackOnACompletedLevelPopupLeavesTheBoardToo) {
    engine::Handle<GameObject> board(stack().SpawnUIScreen("Gameplay"));
    Gameplay::Instance()->outcome.isLevelCompleted = true;
    engine::Handle<GameObject> popup(stack().SpawnUIScreen("LevelCompletedPopup"));
    WaitGate();
    // One press clears two entries, the popup and the finished board under it, and then opens the
    // episode screen.
    stack().OnBackButtonPressed(false);
    Step();
    EXPECT_FALSE(popup);
    EXPECT_FALSE(board);
    EXPECT_EQ(stack().PeekScreenName(), "EpisodeScreen");
}

TEST_F(BoardBackTest, BackOnTheEpisodeScreenGoesToTheMainMenu) {
    engine::Handle<GameObject> episode(stack().SpawnUIScreen("EpisodeScreen"));
    WaitGate();
    // The episode screen is a template here, so going back destroys it and uncovers the menu that
    // was under it all along.
    stack().OnBackButtonPressed(false);
    Step();
    EXPECT_FALSE(episode);
    EXPECT_EQ(StackNames(), (Names{"MainMenu"}));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class PointerRuleTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // A popup with its own raycaster, so that its hearing can be read on its own.
        engine::Templates::Register("Listening", [](engine::GameObject& root) {
            root.AddComponent<VetoScreen>();
            root.AddComponent<engine::GraphicRaycaster>();
        });
        GameObject& menu = Prespawn("MainMenu", true);
        // The prespawned menu gets its raycaster before it goes on the stack, so the stack finds
        // it there from the first spawn.
        menu.AddComponent<engine::GraphicRaycaster>();
        stack().SpawnUIScreen("MainMenu");
    }
    // Hearing means that the raycaster is enabled. The screen must have one, as the result is used
    // without a check.
    static bool Hears(GameObject* screen) {
        return screen->GetComponent<engine::GraphicRaycaster>()->enabled();
    }
};

TEST_F(PointerRuleTest, OnlyTheTopAndTheMainMenuHearThePointer) {
    GameObject* menu = stack().PeekScreen();
    GameObject* first = stack().SpawnUIScreen("Listening");
    GameObject* second = stack().SpawnUIScreen("Listening");
    EXPECT_TRUE(Hears(menu)) << "the main menu keeps listening under popups";
    EXPECT_FALSE(Hears(first));
    EXPECT_TRUE(Hears(second));
    // Until here the first popup was silenced by the second one above it; closing that one must
    // switch its raycaster on again.
    WaitGate();
    stack().OnBackButtonPressed(false);
    EXPECT_TRUE(Hears(first)) << "on top again after the back action";
}

}  // namespace
}  // namespace game::testing
