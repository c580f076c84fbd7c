/*
 * Follows a three-cell corridor through its two endings, a hit that fails the attempt and a walk
 * onto the end cell that completes it, and checks the sounds and the trail line along the way. A
 * silent audio backend installed in SetUp records the clips played, and Played searches that
 * record. Moves and hits only start something; the outcome, the effects and the popup follow as
 * the test advances time, so most checks depend on the sum of the advances before them. The gate
 * test repeats one hit while a different player action is tried around it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "board/scene/PrefabSpawner.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"

namespace game::testing {
namespace {

using engine::GameObject;

// The fixture corridor: (1,1) - (2,1) - (3,1), start at (1,1), end at (3,1); one move right finishes it.
class HitAndEndTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Installed before UIAudioController is asked for, so that sounds from the level's opening
        // onwards land in the record.
        audio = &engine::Audio::UseSilent();
        UIAudioController::Instance();
    }

    Gameplay& Corridor() {
        Gameplay& g = OpenLevel(Fixture("Corridor.xml"));
        // Moves need the board open for touch. EXPECT is used because GoogleTest's ASSERT macros
        // return without a value and do not fit a function that returns a reference.
        EXPECT_TRUE(g.move.isTouchBoard);
        return g;
    }

    // Searches the whole record of one-shot calls, not just the latest. A check that a clip was
    // not played must therefore come before anything in the same test that plays it.
    bool Played(const std::string& clip) const {
        for (const engine::AudioCall& call : audio->CallsOf(engine::AudioCall::Kind::PlayOneShot))
            if (call.clip == clip) return true;
        return false;
    }

    // Looks below the end cell at (3,1). A missing object counts as inactive, and so does one
    // whose parent is switched off.
    bool Active(Gameplay& g, const char* path) {
        GameObject* root = CellRoot(g, 3, 1);
        GameObject* object = root ? root->FindChild(path) : nullptr;
        return object != nullptr && object->activeInHierarchy();
    }

    // Borrowed from the audio system and set again for every test; the fixture does not free it.
    engine::SilentAudioBackend* audio = nullptr;
};

// What a player may try while the hit plays out, on a resting token one move from the end.
enum class Try { Swipe, ArrowPad, ResetButton, SkipButton, HintButton, ResetJustBefore, HintJustBefore };

struct TryCase {
    const char* what;
    Try action;
};

void PrintTo(const TryCase& c, std::ostream* os) {
    *os << c.what;
}

class HitGateTest : public HitAndEndTest, public ::testing::WithParamInterface<TryCase> {};

TEST_P(HitGateTest, NothingTriedDuringAHitChangesItsOutcome) {
    Gameplay& g = Corridor();
    UserProfile& p = profile();
    // Coins and powers are noted before any action, so a completion paid out or a hint spent later
    // shows as a difference.
    const int coins = p.GetTotalCoin();
    const int powers = p.GetPowerCount(GameDataType::HintPower);
    ASSERT_GT(powers, 0);
    g.move.MovesCounter = 1;  // the reset button wants a move made in the attempt

    const Try action = GetParam().action;
    // The two cases that end in JustBefore press their button 0.1 s ahead of the hit, so that what
    // the press set going is still pending when the hit lands. The others act 0.1 s after it.
    if (action == Try::ResetJustBefore) g.OnResetButtonClick();
    if (action == Try::HintJustBefore) g.OnHintPowerButtonPressed();
    if (action == Try::ResetJustBefore || action == Try::HintJustBefore) Advance(0.1);

    g.IndicatorCollided(LevelFailedType::Enemy);
    Advance(0.1);
    switch (action) {
        case Try::Swipe:
            g.pointerDownCustom({100, 100, 0});
            // A drag of 100 to the right points at the end cell, so a swipe let through would
            // complete the level.
            g.OnDrag1({200, 100, 0});
            break;
        case Try::ArrowPad:
            g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
            break;
        case Try::ResetButton:
            g.OnResetButtonClick();
            break;
        case Try::SkipButton:
            g.OnSkipButtonClick();
            break;
        case Try::HintButton:
            g.OnHintPowerButtonPressed();
            break;
        // The actions tried before the hit have already happened and need nothing here.
        default:
            break;
    }
    // With the 0.1 s above this is 1.6 s after the hit, time for the failure and for whatever a
    // button press might have left waiting.
    Advance(1.5);

    EXPECT_EQ(g.outcome.CurruntLevelStatus, LevelStatus::Failed);
    EXPECT_EQ(g.outcome.CurruntLevelFailedType, LevelFailedType::Enemy) << "the hit's cause, not a skip's";
    EXPECT_FALSE(g.outcome.isLevelCompleted);
    EXPECT_EQ(g.board.currentSelectedPos, Pos(1, 1));
    // Still the 1 set by hand, where a reset of the board would have put it to 0.
    EXPECT_EQ(g.move.MovesCounter, 1);
    EXPECT_EQ(p.GetTotalCoin(), coins) << "no completion was paid";
    EXPECT_EQ(p.GetPowerCount(GameDataType::HintPower), powers) << "no hint was spent";
    EXPECT_FALSE(g.hazards.hitInProgress);
    if (action == Try::ResetJustBefore) {
        EXPECT_TRUE(InputController::canInput()) << "the dropped reset opens input";
    }
}

// The last argument makes the test's name from the case's text. GoogleTest allows only letters,
// digits and underscores there and wants each name once, so the texts have no spaces.
INSTANTIATE_TEST_SUITE_P(Tries, HitGateTest,
                         ::testing::Values(TryCase{"Swipe", Try::Swipe}, TryCase{"ArrowPad", Try::ArrowPad},
                                           TryCase{"ResetButton", Try::ResetButton},
                                           TryCase{"SkipButton", Try::SkipButton},
                                           TryCase{"HintButton", Try::HintButton},
                                           TryCase{"ResetJustBefore", Try::ResetJustBefore},
                                           TryCase{"HintJustBefore", Try::HintJustBefore}),
                         [](const auto& tried) { return std::string(tried.param.what); });

TEST_F(HitAndEndTest, AHitInMidMoveLeavesTheTokenOnTheLastCellItReached) {
    Gameplay& g = Corridor();
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    ASSERT_EQ(g.board.currentSelectedPos, Pos(3, 1)) << "the walk is planned to the end cell";
    Advance(0.1);  // past (2,1), on the way to (3,1)
    g.IndicatorCollided(LevelFailedType::Trap);
    Step();
    // The selected position had run ahead to (3,1) when the walk was planned. The hit takes it
    // back to the last cell reached, and both records must agree because the rescue goes on from
    // there.
    EXPECT_EQ(g.board.currentSelectedPos, Pos(2, 1));
    EXPECT_EQ(g.move.currentIndicatorPos, Pos(2, 1));
    Advance(1.5);
    EXPECT_EQ(g.outcome.CurruntLevelStatus, LevelStatus::Failed);
    EXPECT_EQ(g.outcome.CurruntLevelFailedType, LevelFailedType::Trap);

    // A rescue goes on from there, and the next move starts there too.
    g.NextLevelFromLevelComplete(true);
    Advance(1.5);
    EXPECT_EQ(g.board.currentSelectedPos, Pos(2, 1));
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    // Only (3,1) lies ahead of (2,1), so the path has one entry. From (1,1) it would have two, as
    // the starting cell is not listed.
    ASSERT_EQ(g.move.MovePath.size(), 1u);
    Advance(0.2);
    EXPECT_EQ(g.outcome.CurruntLevelStatus, LevelStatus::Completed);
}

TEST_F(HitAndEndTest, TheEndCellTakesTheTokenInAndThrowsConfettiBeforeThePopup) {
    Gameplay& g = Corridor();
    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    Advance(0.16);  // the token arrives
    ASSERT_EQ(g.outcome.CurruntLevelStatus, LevelStatus::Completed);
    // Counted from the arrival, the ring shows at 0.3 s and the confetti at 0.9 s. The popup is
    // still absent at 2.0 s and is there at 2.3 s.
    Advance(0.3);
    EXPECT_TRUE(Active(g, "fillend/ring_suck"));
    EXPECT_FALSE(Active(g, "fillend/confetti_end"));
    EXPECT_TRUE(Played("LevelOutro"));
    Advance(0.6);
    EXPECT_TRUE(Active(g, "fillend/confetti_end"));
    GameObject* confetti = CellRoot(g, 3, 1)->FindChild("fillend/confetti_end");
    // The confetti may be spread over several particle systems, so their counts are added up.
    int bits = 0;
    for (auto* burst : confetti->GetComponentsInChildren<engine::ParticleSystem>())
        bits += burst->particleCount();
    EXPECT_GT(bits, 20);
    // The board stands still for the whole effect; the popup follows it.
    Advance(1.1);
    EXPECT_EQ(StackManager::Instance()->PeekScreenName(), "Gameplay");
    Advance(0.3);
    EXPECT_EQ(StackManager::Instance()->PeekScreenName(), "LevelCompletedPopup");
    EXPECT_FALSE(Active(g, "fillend/ring_suck"));
    EXPECT_FALSE(Active(g, "fillend/confetti_end"));
}

TEST_F(HitAndEndTest, TheBoardsClipsAreAssignedAndTheIntroAndHintArePlayed) {
    Gameplay& g = Corridor();
    const std::vector<std::shared_ptr<engine::AudioClip>> clips = {g.IntroSound,
                                                                   g.OutroSound,
                                                                   g.teleporting,
                                                                   g.hintPowerArrowShow,
                                                                   g.BonusCoinCollectSound,
                                                                   g.bonusChestBoxOpen,
                                                                   g.bonusTimerComplete,
                                                                   g.bonusRoundIntro,
                                                                   g.CoinCollectSound};
    for (const auto& clip : clips) {
        // Stops the test before a null clip is dereferenced below. The length check then rules out
        // a clip that loaded but holds next to no sound.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.1f) << clip->name();
    }
    EXPECT_TRUE(Played("LevelIntro"));
    g.OnHintPowerButtonPressed();
    Advance(0.6);
    EXPECT_TRUE(Played("HintArrowShow"));
}

TEST_F(HitAndEndTest, TheBonusBannerSoundsItsFanfareOnABonusRoundOnly) {
    // The ordinary round goes first because the record of clips keeps growing: once the fanfare
    // had sounded, its absence could no longer be checked.
    Gameplay& plain = Corridor();
    plain.StartCoroutine(plain.bonusintroanim());
    Advance(0.1);
    EXPECT_FALSE(Played("BonusRoundIntro"));
    Gameplay& bonus = OpenLevel(Fixture("BonusRow.xml"));
    ASSERT_TRUE(bonus.isBonusLevel);
    bonus.StartCoroutine(bonus.bonusintroanim());
    Advance(0.1);
    EXPECT_TRUE(Played("BonusRoundIntro"));
}

TEST_F(HitAndEndTest, TheTrailLineIsAThirdOfACellWideAndGrowsFromARoundSpot) {
    Gameplay& g = Corridor();
    ASSERT_TRUE(g.pathline) << "the level start makes the line on a square board";
    // The parts of the trail are found by name: "-1" is the round spot, "0" the first line and "2"
    // a segment that is looked for after the walk.
    GameObject* first = g.pathline->FindChild("0");
    GameObject* spot = g.pathline->FindChild("-1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(spot, nullptr);
    const auto& line = *first->GetComponent<engine::LineRenderer>();
    const auto& round = *spot->GetComponent<engine::LineRenderer>();
    // If the full width were 100, the line would be 35 wide and the spot somewhere between 35 and
    // 100.
    EXPECT_FLOAT_EQ(line.WidthAt(0), Gameplay::kTrailLineWidth * g.grid.metrics.BlockWeight * 0.35f);
    EXPECT_GT(round.WidthAt(0), line.WidthAt(0));
    EXPECT_LT(round.WidthAt(0), Gameplay::kTrailLineWidth * g.grid.metrics.BlockWeight)
        << "the spot stays inside its cell";
    // A line whose two points coincide has no length of its own, so its rounded caps are what make
    // it appear as a dot.
    EXPECT_EQ(round.numCapVertices, 90);
    EXPECT_EQ(round.numCornerVertices, 90);
    EXPECT_EQ(round.GetPosition(0), round.GetPosition(1)) << "a dot on the start cell";

    g.OnEndDragCoroutine(engine::Vector3::zero(), Direction::Right);
    Advance(0.2);
    GameObject* segment = g.pathline->FindChild("2");
    ASSERT_NE(segment, nullptr);
    // Measured at the far end of the new segment and compared with the start of the first line, so
    // the trail keeps one width along the walk.
    EXPECT_FLOAT_EQ(segment->GetComponent<engine::LineRenderer>()->WidthAt(1), line.WidthAt(0));
}

}  // namespace
}  // namespace game::testing
