// The in-level helps on a running board: the request's gate, the overlay's own ending on the stepped
// clock, the raised elements put back where they rested, the blinking arrow pad, the bonus countdown
// held by its help, the combo-power and input-type overlays and the square swipe lesson.

#include <gtest/gtest.h>

#include <string>

#include "HudFixture.h"
#include "base/AudioManager.h"
#include "base/Constants.h"
#include "board/helps/BoardHelpState.h"
#include "board/helps/HelpComboPower.h"
#include "board/helps/HelpObj.h"
#include "board/helps/HelpPlayerInputType.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/Animator.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/countdown/TimerControllerBonus.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game::testing {
namespace {

using engine::Prefs;

// Every help already seen, so the level start asks for none and each test asks for its own.
void MarkEveryHelpSeen() {
    for (const char* key :
         {"HintPowerHelpDone", "ComboPowerHelpDone", "TeleporterHelpDone", "SlipperyHelpDone", "TrapHelpDone",
          "EnemyHelpDone", "BonusModeHelpDone", "JoyStickHelpDone"})
        Prefs::SetInt(key, 1);
    // The square key holds a step rather than a flag: the swipe lesson tests start it at 0 or 1
    // and read 3 once the lesson is over.
    Prefs::SetInt("SquareMazeHelpDone", 3);
    Prefs::SetInt("HexaMazeHelpDone", 3);
}

// Opens boards on which no help is pending, then asks for single helps by number. A test clears a
// help's key only after Open, because a key missing earlier could let the level start take that
// help itself.
class InLevelHelpTest : public HudFixture {
protected:
    // The config object is made after the base has built the scene, and the closing Step gives it
    // a frame before a board opens.
    void SetUp() override {
        HudFixture::SetUp();
        config_ = &Make("RemoteConfig").AddComponent<RemoteConfig>();
        MarkEveryHelpSeen();
        UserProfile::SetCurrentLevel(5, LevelType::Easy);
        Step();
    }

    // A help already up would make the gate refuse the test's own request, so the check here
    // separates that case from a real failure later in the test.
    Gameplay& Open(const std::string& level = "Level-31.xml") {
        Gameplay& board = OpenLevel(level);
        EXPECT_FALSE(board.hints.isHelpAvailable) << "the level start asked for a help";
        return board;
    }
    // The request runs as a coroutine on the board, so a test has to step or advance the clock
    // before it looks at the result.
    void Ask(Gameplay& board, int help) { board.StartCoroutine(board.FunctionForHelp(help, 0)); }
    // Counts direct children by name whether or not they are active, so a second overlay is
    // noticed even when one of the two is hidden.
    static int Overlays(const Gameplay& board, const std::string& name) {
        int n = 0;
        for (const engine::GameObject* child : board.gameObject().children()) n += child->name() == name;
        return n;
    }
    // Gives null both for an empty reference and for an object without a canvas, so a button that
    // has no canvas at rest can be compared like any other.
    static engine::Canvas* CanvasOf(const Gameplay::ObjectRef& object) {
        return object ? object->GetComponent<engine::Canvas>() : nullptr;
    }

    RemoteConfig* config_ = nullptr;
};

// Each case breaks one condition, asks for help 4 and waits 7 s. The hint help ends by itself
// after about 5.6 s, so a help of that length that slipped through would also have had time to
// write its key.
TEST_F(InLevelHelpTest, GateRefusesAndWritesNothing) {
    struct Case {
        const char* what;
        void (*before)(Gameplay&);
    };
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in Case; the board reaches them as an argument.
    const Case cases[] = {
        {"helps off", [](Gameplay&) { Constants::IsHelpEnabled = false; }},
        {"the pause popup on top",
         [](Gameplay&) { StackManager::Instance()->SpawnUIScreen("PausePopup", false, true); }},
        {"a help showing", [](Gameplay& b) { b.hints.isHelpAvailable = true; }},
        {"a completed level", [](Gameplay& b) { b.outcome.isLevelCompleted = true; }},
        {"a two-player match",
         [](Gameplay&) { UserProfile::Instance()->gameMode = GameModes::MultiplayerMode; }},
    };
    Gameplay& board = Open();
    for (const Case& c : cases) {
        // MarkEveryHelpSeen has set this key to 1, so without the delete the HasKey check below
        // would find it even after a refused request.
        Prefs::DeleteKey("TeleporterHelpDone");
        c.before(board);
        Step();
        Ask(board, 4);
        Advance(7);
        EXPECT_EQ(Overlays(board, "HelpObj"), 0) << c.what;
        EXPECT_NE(board.hints.HelpNumber, 4) << c.what;
        EXPECT_FALSE(Prefs::HasKey("TeleporterHelpDone")) << c.what;
        // Back to a free board for the next case.
        Constants::IsHelpEnabled = true;
        board.hints.isHelpAvailable = false;
        board.outcome.isLevelCompleted = false;
        UserProfile::Instance()->gameMode = GameModes::ClassicMode;
        // Only the pause case leaves a screen above the board. Without the check, the other cases
        // would send the back action to the gameplay screen itself.
        if (Top() != "Gameplay") StackManager::Instance()->OnBackButtonPressed(true);
        Advance(1);
    }
}

TEST_F(InLevelHelpTest, HintHelpLeftAloneEndsAfterFiveAndAHalfSecondsAndLowersTheButton) {
    Gameplay& board = Open();
    Prefs::DeleteKey("HintPowerHelpDone");
    // The button's resting state is read before the request, as it may have no canvas at all or
    // one with its own sorting flag. The flag is copied as a value because the help changes it on
    // that same canvas.
    const engine::Canvas* before = CanvasOf(board.HintPowerObject);
    const bool hadCanvas = before != nullptr;
    const bool override = before && before->overrideSorting;
    Ask(board, 1);
    Step(2);
    ASSERT_TRUE(board.hints.isHelpAvailable);
    EXPECT_TRUE(Constants::isGamePause);
    engine::Canvas* raised = CanvasOf(board.HintPowerObject);
    ASSERT_NE(raised, nullptr);
    EXPECT_TRUE(raised->overrideSorting);
    EXPECT_EQ(raised->sortingOrder, 3);
    EXPECT_TRUE(board.helpObj->FindChild("SafeArea/root/imgHelpWhiteBgTooltip")->activeSelf());
    EXPECT_FALSE(board.helpObj->FindChild("SafeArea/root/imgHelpWhiteBg")->activeSelf());

    // The two advances add up to 5.45 s and 5.75 s, one on each side of the 5.6 s end. DestroyHelp
    // is not called here, so the overlay has to end on its own timer.
    Advance(5.45);
    EXPECT_TRUE(board.hints.isHelpAvailable) << "still up before 5.6 s";
    Advance(0.3);
    EXPECT_FALSE(board.hints.isHelpAvailable);
    EXPECT_FALSE(Constants::isGamePause);
    EXPECT_EQ(Prefs::GetInt("HintPowerHelpDone", 0), 1);
    // The canvas is looked up again instead of reusing the raised pointer, since a canvas that the
    // help added is removed at its end and that pointer would then dangle.
    const engine::Canvas* after = CanvasOf(board.HintPowerObject);
    EXPECT_EQ(after != nullptr, hadCanvas) << "a canvas the help added goes again";
    if (after) {
        EXPECT_EQ(after->overrideSorting.get(), override);
    }
    EXPECT_FALSE(board.helpObj->activeSelf());
}

// Both requests are made with no frame between them and the first one wins. The second is dropped
// rather than queued: nothing shows after help 4 ends, the trap key stays absent, and help 7
// appears only when it is asked for again.
TEST_F(InLevelHelpTest, TwoRequestsInOneFrameShowOneHelpWhoseEndWritesItsKey) {
    Gameplay& board = Open();
    Prefs::DeleteKey("TeleporterHelpDone");
    Prefs::DeleteKey("TrapHelpDone");
    Ask(board, 4);
    Ask(board, 7);
    Advance(0.5);
    EXPECT_EQ(board.hints.HelpNumber, 4);
    EXPECT_EQ(Overlays(board, "HelpObj"), 1);
    // Ending a help early still counts as having seen it, so the key is written here just as it is
    // after the timed end.
    board.DestroyHelp(false);
    Advance(0.5);
    EXPECT_FALSE(board.hints.isHelpAvailable);
    EXPECT_EQ(Prefs::GetInt("TeleporterHelpDone", 0), 1);
    EXPECT_FALSE(Prefs::HasKey("TrapHelpDone"));
    Ask(board, 7);
    Advance(0.5);
    EXPECT_EQ(board.hints.HelpNumber, 7) << "the next request shows once the first has ended";
    EXPECT_EQ(Overlays(board, "HelpObj"), 1) << "and replaces the hidden overlay";
}

TEST_F(InLevelHelpTest, AHelpUpWhenTheAttemptStartsOverEndsWithIt) {
    Gameplay& board = Open();
    Prefs::DeleteKey("TeleporterHelpDone");
    Ask(board, 4);
    Advance(0.5);
    ASSERT_TRUE(board.hints.isHelpAvailable);
    // The reset has to clear isHelpAvailable along with the pause, because the gate refuses every
    // request while that flag is true. Asking for help 7 afterwards shows that the gate is open
    // again.
    board.ResetLevel(false);
    Advance(1);
    EXPECT_FALSE(board.hints.isHelpAvailable);
    EXPECT_FALSE(Constants::isGamePause) << "the countdowns would stand still for good";
    Ask(board, 7);
    Advance(0.5);
    EXPECT_EQ(board.hints.HelpNumber, 7) << "the next help still shows";
}

// The flag flips at 0.3 s and then every 1.5 s, so at 1.8 s and 3.3 s. The samples at about 0.35,
// 1.85 and 3.35 s each fall just after a flip and read changed, back to the start, and changed
// again.
TEST_F(InLevelHelpTest, ArrowPadHelpBlinksEveryOneAndAHalfSecondsThenShowsTheStoredSwitch) {
    Gameplay& board = Open();
    Prefs::DeleteKey("JoyStickHelpDone");
    AudioManager::JoyStickStatus = false;
    Ask(board, 12);
    Step(2);
    ASSERT_TRUE(board.hints.isHelpAvailable);
    const bool start = board.SetJoyStickUIForHelpStatus;
    Advance(0.35);
    EXPECT_NE(board.SetJoyStickUIForHelpStatus, start) << "first blink at 0.3 s";
    Advance(1.5);
    EXPECT_EQ(board.SetJoyStickUIForHelpStatus, start);
    Advance(1.5);
    EXPECT_NE(board.SetJoyStickUIForHelpStatus, start);
    board.DestroyHelp(false);
    const bool stopped = board.SetJoyStickUIForHelpStatus;
    Advance(3.2);
    EXPECT_EQ(board.SetJoyStickUIForHelpStatus, stopped) << "no blink after the end";
    EXPECT_EQ(Prefs::GetInt("JoyStickHelpDone", 0), 1);
    // The picture is checked only where the board has one. JoyStickStatus was set to false before
    // the help, and the display has to return to that value, not stay at whatever the last blink
    // showed.
    if (engine::GameObject* on = board.joystickroot ? board.joystickroot->FindChild("on") : nullptr) {
        EXPECT_FALSE(on->activeSelf()) << "the stored switch is off";
    }
}

TEST_F(InLevelHelpTest, BonusCountdownWaitsForItsHelpAndStaysDownAfterAnEarlyEnd) {
    Gameplay& board = Open();
    Prefs::DeleteKey("BonusModeHelpDone");
    engine::GameObject* timer = display().BonusLevelTimer.get();
    ASSERT_NE(timer, nullptr);
    auto* countdown = timer->GetComponent<TimerControllerBonus>();
    ASSERT_NE(countdown, nullptr);
    // The help is asked for before the timer object is switched on, so the countdown becomes
    // active with its help already up.
    Ask(board, 11);
    Step(2);
    timer->SetActive(true);
    Advance(0.2);
    engine::Canvas* canvas = timer->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting) << "raised with its arrow";
    EXPECT_NE(timer->FindChild("BonusHelpArrow"), nullptr);
    // The remaining time is sampled while the help is up. The 3 s that follow the help's end must
    // bring it below this sample.
    const float held = countdown->RemainingTime;
    Advance(0.8);
    board.DestroyHelp(false);  // 1 s in: before the delayed raise at 1.8 s
    EXPECT_EQ(Prefs::GetInt("BonusModeHelpDone", 0), 1);
    // By now 0.2 + 0.8 + 3 = 4 s have passed, well beyond 1.8 s, so a raise that was still pending
    // would have brought the canvas sorting and the arrow back.
    Advance(3);
    EXPECT_FALSE(canvas->overrideSorting) << "the delayed raise did not come back";
    EXPECT_EQ(timer->FindChild("BonusHelpArrow"), nullptr);
    EXPECT_LT(countdown->RemainingTime, held) << "the countdown runs once the help ended";
}

TEST_F(InLevelHelpTest, ComboHelpShowsTheRemoteCountAndKeepsTheBoardUntouched) {
    // The count is set before the board opens and has to reach the overlay's label as the text 5.
    config_->remoteConfigData.power_combo_Hint_count = 5;
    Gameplay& board = Open();
    Prefs::DeleteKey("ComboPowerHelpDone");
    Ask(board, 5);
    // The samples at 0.7 s and 1.2 s lie on either side of the one second for which the tap button
    // stays hidden.
    Advance(0.7);
    engine::GameObject* overlay = board.gameObject().FindChild("HelpComboPower");
    ASSERT_NE(overlay, nullptr);
    auto* help = overlay->GetComponent<HelpComboPower>();
    ASSERT_TRUE(help && help->ComboPowerCount);
    EXPECT_EQ(help->ComboPowerCount->text.get(), "5");
    EXPECT_FALSE(board.move.isTouchBoard);
    EXPECT_FALSE(help->helpRemove->gameObject().activeSelf()) << "the tap button waits a second";
    Advance(0.5);
    EXPECT_TRUE(help->helpRemove->gameObject().activeSelf());
    help->onRemoveHelp();
    Advance(0.5);
    EXPECT_FALSE(board.hints.isHelpAvailable);
    EXPECT_EQ(Prefs::GetInt("ComboPowerHelpDone", 0), 1);
    EXPECT_TRUE(board.move.isTouchBoard);
    // This overlay is gone from the board after its end, whereas the HelpObj one stays behind as a
    // hidden child.
    EXPECT_EQ(board.gameObject().FindChild("HelpComboPower"), nullptr);
}

// The four cases pair each starting switch with both choices, and each choice with and without the
// tick. The chosen option must be stored in all four, the key only in the first and third.
TEST_F(InLevelHelpTest, InputTypeOkStoresTheOptionAndTheMarkOnlyWhenTicked) {
    struct Case {
        bool startOnPad;
        bool chooseArrowPad;
        bool tickMark;
    };
    const Case cases[] = {
        {false, true, true}, {false, false, false}, {true, false, true}, {true, true, false}};
    Gameplay& board = Open();
    for (const Case& c : cases) {
        // The rounds share one board and one set of prefs, so the key left by a ticked round and
        // the switch stored by the last OK are both put back first.
        Prefs::DeleteKey("PlayerInputTypeHelpDone");
        AudioManager::JoyStickStatus = c.startOnPad;
        Ask(board, 14);
        Advance(0.5);
        engine::GameObject* overlay = board.gameObject().FindChild("HelpPlayerInputType");
        ASSERT_NE(overlay, nullptr);
        auto* help = overlay->GetComponent<HelpPlayerInputType>();
        EXPECT_EQ(help->ArrowPadChosen(), c.startOnPad) << "opens on the stored switch";
        EXPECT_FALSE(board.move.isTouchBoard);
        if (c.chooseArrowPad) {
            help->onOption2Pressed();
        } else {
            help->onOption1Pressed();
        }
        Advance(0.3);
        if (c.tickMark) help->onPreferenceCheckmarkPressed();
        Advance(0.3);
        help->onOkBtnPressed();
        Advance(0.5);
        EXPECT_EQ(AudioManager::JoyStickStatus, c.chooseArrowPad);
        EXPECT_EQ(Prefs::HasKey("PlayerInputTypeHelpDone"), c.tickMark);
        EXPECT_TRUE(board.move.isTouchBoard);
        EXPECT_EQ(board.gameObject().FindChild("HelpPlayerInputType"), nullptr);
    }
}

TEST_F(InLevelHelpTest, NewerHandStrokeStopsTheOlder) {
    // The strokes run on a bare object with three children, so no level or help request takes part
    // in the timing.
    engine::GameObject& owner = Make("board");
    BoardHelpState& state = BoardHelpState::Of(owner);
    engine::GameObject& hand = engine::GameObject::Create("handAnim", &owner);
    engine::GameObject& picture = engine::GameObject::Create("hand", &hand);
    picture.AddComponent<engine::Image>();
    engine::GameObject& sign = engine::GameObject::Create("arrow_sign_parent", &owner);
    state.HandAnimationSwipe(&hand, Direction::Right, &sign);
    state.HandAnimationSwipe(&hand, Direction::Up, &sign);
    EXPECT_EQ(state.recursionId, 2);
    // Into the second stroke, past its slide: only the newer stroke slid the hand.
    Advance(3.0 + 0.5 + 0.8);
    // The upward stroke lifts the hand by 100 on y. An older right stroke still running would have
    // moved x as well, far beyond the 0.5 tolerance.
    EXPECT_NEAR(hand.transform().localPosition.x, 0, 0.5);
    EXPECT_NEAR(hand.transform().localPosition.y, 100, 0.5);
}

TEST_F(InLevelHelpTest, TheHintToastRemovesItselfWhenItsAnimationEnds) {
    engine::GameObject* toast =
        engine::Templates::Instantiate("HintUseToast", StackManager::Instance()->UICanvas.get());
    ASSERT_NE(toast, nullptr);
    // The handle turns false once the toast is destroyed, which the raw pointer could not show.
    // The removal must fall between 1.9 s and 2.3 s.
    engine::Handle<engine::GameObject> held(toast);
    Advance(1.9);
    EXPECT_TRUE(held) << "still showing during its animation";
    Advance(0.4);
    EXPECT_FALSE(held);
}

// Gives the swipe lesson tests a suite name of their own; the setup is the inherited one.
class SwipeLessonTest : public InLevelHelpTest {};

TEST_F(SwipeLessonTest, AWrongSwipeNeitherMovesNorAdvancesAndTheBackKeyEndsTheLesson) {
    Gameplay& board = Open("../../play/Corridor.xml");
    // Step 0 asks for a swipe to the right, so only the right symbol is up and the upward swipe
    // below is the wrong one.
    Prefs::SetInt("SquareMazeHelpDone", 0);
    Ask(board, 9);
    Advance(0.5);
    ASSERT_TRUE(board.hints.isHelpAvailable);
    engine::GameObject* box = board.helpObj->FindChild("SafeArea/root/imgHelpWhiteBg");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->FindChild("symbol-right")->activeSelf());
    EXPECT_FALSE(box->FindChild("symbol-up")->activeSelf());
    EXPECT_FALSE(board.helpObj->FindChild("skipBtn")->activeSelf()) << "no skip at the first step";
    const int moves = board.move.MovesCounter;
    // The swipe is handed straight to the board's drag handler. The move counter and the stored
    // step are both checked, because a wrong swipe could otherwise advance the lesson without
    // moving the player, or the reverse.
    board.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Up);
    Advance(1);
    EXPECT_EQ(board.move.MovesCounter, moves);
    EXPECT_EQ(Prefs::GetInt("SquareMazeHelpDone", -1), 0);
    EXPECT_TRUE(board.hints.isHelpAvailable);
    InputController::Instance().HandleBackKey();
    Advance(0.5);
    EXPECT_FALSE(board.hints.isHelpAvailable);
    EXPECT_EQ(Prefs::GetInt("SquareMazeHelpDone", -1), 3);
    EXPECT_EQ(Top(), "Gameplay") << "the back key ended the help instead of pausing";
}

TEST_F(SwipeLessonTest, SkipFromTheSecondStepEndsTheLessonForGood) {
    Gameplay& board = Open("../../play/Corridor.xml");
    // A stored 1 opens the lesson at its second step, where the skip button shows. Skipping writes
    // 3 at once, without passing through 2.
    Prefs::SetInt("SquareMazeHelpDone", 1);
    Ask(board, 9);
    Advance(0.5);
    auto* help = board.helpObj->GetComponent<HelpObj>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(board.helpObj->FindChild("skipBtn")->activeSelf());
    help->OnSkipButtonPressed();
    Advance(0.5);
    EXPECT_EQ(Prefs::GetInt("SquareMazeHelpDone", -1), 3);
    EXPECT_FALSE(board.hints.isHelpAvailable);
}

}  // namespace
}  // namespace game::testing
