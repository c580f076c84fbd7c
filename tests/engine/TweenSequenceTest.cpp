/*
 * Tests tween sequences, and single tweens controlled by id or target, by moving time forward in
 * set amounts and reading the transforms. Most parts use a linear ease, so an expected value is
 * simply the share of the time that has passed. The Advance calls in a test add up, so changing
 * one shifts every later expectation on the same objects. Several sequences are started without
 * keeping the returned handle, and they run all the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class TweenSequenceTest : public testing::UiFixture {
protected:
    Transform& MakeMover(const std::string& name = "Mover") { return Make(name).transform(); }
};

// The timeline: move and scale from 0 to 1, a pause until 1.5, the callback there, and the move
// back from 1.5 to 2.5. The inserted move of B runs beside them from 0.25 to 0.75 and does not
// lengthen the whole.
TEST_F(TweenSequenceTest, PartsRunInOrderTogetherAndAtTheirTimes) {
    Transform& a = MakeMover("A");
    Transform& b = MakeMover("B");
    std::vector<std::string> calls;
    Sequence sequence =
        Sequence::Create()
            .Append(DOLocalMoveX(a, 10, 1).SetEase(Ease::Linear))
            .Join(DOScale(a, 2, 1).SetEase(Ease::Linear))
            .AppendInterval(0.5f)
            .AppendCallback([&] { calls.push_back("interval over"); })
            // Reads its start (10) when the sequence reaches it, not when it is made.
            .Append(DOLocalMoveX(a, 0, 1).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("back"); }))
            .Insert(0.25f, DOLocalMoveY(b, 4, 0.5f).SetEase(Ease::Linear))
            .SetId("intro")
            .OnComplete([&] { calls.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    // The parts belong to the sequence: only the sequence is found.
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening("intro"));

    Advance(0.5);
    EXPECT_NEAR(a.localPosition.x, 5, 1e-3f);
    EXPECT_NEAR(a.localScale.x, 1.5f, 1e-3f);
    // At 0.5 B is halfway through its own stretch of 0.25 to 0.75, so it has covered 2 of 4.
    EXPECT_NEAR(b.localPosition.y, 2, 1e-3f);
    Advance(0.9);
    EXPECT_NEAR(a.localPosition.x, 10, 1e-3f);
    // The clock stands at 1.4, still inside the pause that ends at 1.5.
    EXPECT_TRUE(calls.empty());
    Advance(0.15);
    EXPECT_EQ(calls, std::vector<std::string>{"interval over"});
    Advance(0.45);
    EXPECT_NEAR(a.localPosition.x, 5, 1e-3f);
    Advance(0.6);
    EXPECT_NEAR(a.localPosition.x, 0, 1e-3f);
    // The last part's own completion comes before that of the sequence, though both fall at 2.5.
    EXPECT_EQ(calls, (std::vector<std::string>{"interval over", "back", "done"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, LoopsReplayThePartsAndTheEaseBendsTheWhole) {
    Transform& t = MakeMover();
    int calls = 0;
    Sequence::Create()
        .Append(DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear))
        .Append(DOLocalMoveX(t, 20, 1).SetEase(Ease::Linear))
        .InsertCallback(0, [&] { ++calls; })
        .SetLoops(2, LoopType::Restart);
    // 1.5 is halfway through the second part, which goes from 10 to 20.
    Advance(1.5);
    EXPECT_NEAR(t.localPosition.x, 15, 1e-3f);
    Advance(1.0);  // half a second into the second loop: back at the start and on the way again
    EXPECT_NEAR(t.localPosition.x, 5, 1e-3f);
    // A callback at time 0 runs once in each loop, the first one included.
    EXPECT_EQ(calls, 2);
    Advance(2);
    EXPECT_NEAR(t.localPosition.x, 20, 1e-3f);

    Transform& y = MakeMover("Yoyo");
    Sequence::Create().Append(DOLocalMoveX(y, 10, 1).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    // The second loop runs backwards: a quarter of the way back from 10 is 7.5.
    Advance(1.25);
    EXPECT_NEAR(y.localPosition.x, 7.5f, 1e-3f);
    Advance(1);
    EXPECT_NEAR(y.localPosition.x, 0, 1e-3f);

    Transform& e = MakeMover("Eased");
    Sequence::Create().Append(DOLocalMoveX(e, 10, 1).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    // The sequence's ease bends its time before the parts see it. At half time InQuad gives 0.5 *
    // 0.5 = 0.25, and the linear part is then at 2.5.
    Advance(0.5);
    EXPECT_NEAR(e.localPosition.x, 2.5f, 1e-3f);
}

TEST_F(TweenSequenceTest, PlayPauseRestartAndKillById) {
    Transform& hand = MakeMover("Hand");
    Transform& fill = MakeMover("Fill");
    Transform& other = MakeMover("Other");
    DOLocalMoveX(hand, 10, 1).SetEase(Ease::Linear).SetId(361);
    DOLocalMoveX(fill, 10, 1).SetEase(Ease::Linear).SetId(362);
    DOLocalMoveX(other, 10, 1).SetEase(Ease::Linear).SetId("other");
    Advance(0.25);

    // Pause, Play, Kill and Restart return how many tweens they acted on.
    EXPECT_EQ(Tweens::Pause(361), 1);
    Advance(0.5);
    EXPECT_NEAR(hand.localPosition.x, 2.5f, 1e-3f);  // held where it was paused
    EXPECT_NEAR(fill.localPosition.x, 7.5f, 1e-3f);
    EXPECT_TRUE(Tweens::IsTweening(361));  // paused, not gone
    EXPECT_EQ(Tweens::Play(361), 1);
    Advance(0.25);
    EXPECT_NEAR(hand.localPosition.x, 5, 1e-3f);  // went on from the time it had run

    EXPECT_EQ(Tweens::Kill(362), 1);
    EXPECT_FALSE(Tweens::IsTweening(362));
    EXPECT_TRUE(Tweens::IsTweening(361));
    EXPECT_TRUE(Tweens::IsTweening("other"));

    EXPECT_EQ(Tweens::Restart(361), 1);
    // Restart puts the value back at once, without waiting for time to advance.
    EXPECT_NEAR(hand.localPosition.x, 0, 1e-3f);
    Advance(0.5);
    EXPECT_NEAR(hand.localPosition.x, 5, 1e-3f);

    // By target, and a whole sequence by its id.
    EXPECT_EQ(DOPause(hand), 1);
    Advance(0.25);
    EXPECT_NEAR(hand.localPosition.x, 5, 1e-3f);
    // Paused through the transform and resumed through its game object: both lead to the same
    // tween.
    EXPECT_EQ(DOPlay(hand.gameObject()), 1);
    Transform& s = MakeMover("Seq");
    Sequence::Create().Append(DOLocalMoveX(s, 10, 1).SetEase(Ease::Linear)).SetId(360);
    Advance(0.5);
    Tweens::Pause(360);
    Advance(1);
    EXPECT_NEAR(s.localPosition.x, 5, 1e-3f);
    Tweens::Play(360);
    Advance(0.25);
    EXPECT_NEAR(s.localPosition.x, 7.5f, 1e-3f);
    // An id that matches nothing is no error and gives a count of 0.
    EXPECT_EQ(Tweens::Pause("absent"), 0);
}

TEST_F(TweenSequenceTest, ARestartedSequencePutsItsPartsBack) {
    Transform& t = MakeMover();
    int calls = 0;
    Sequence sequence = Sequence::Create()
                            .Append(DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear))
                            .AppendCallback([&] { ++calls; })
                            .Append(DOLocalMoveY(t, 10, 1).SetEase(Ease::Linear));
    Advance(1.5);
    EXPECT_EQ(calls, 1);
    // At 1.5 the x move is finished and the y move is half done. Restarting has to undo both,
    // including the part that had already ended, and let the callback run again.
    sequence.Restart();
    EXPECT_NEAR(t.localPosition.x, 0, 1e-3f);
    EXPECT_NEAR(t.localPosition.y, 0, 1e-3f);
    Advance(2.1);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(t.localPosition.y, 10, 1e-3f);
}

TEST_F(TweenSequenceTest, APartWhoseObjectIsDestroyedFallsSilentAndTheRestGoesOn) {
    Transform& gone = MakeMover("Gone");
    Transform& kept = MakeMover("Kept");
    int goneCompleted = 0;
    bool done = false;
    Sequence::Create()
        .Append(DOLocalMoveX(gone, 10, 1).OnComplete([&] { ++goneCompleted; }))
        .Join(DOLocalMoveX(kept, 10, 1).SetEase(Ease::Linear))
        .OnComplete([&] { done = true; });
    Advance(0.5);
    // Destroyed halfway through its move. Its tween would have ended at 1.0, and the clock goes on
    // to 1.2, so a completion call would have shown up by then.
    Destroy(gone.gameObject());
    Advance(0.7);
    EXPECT_EQ(goneCompleted, 0);
    EXPECT_NEAR(kept.localPosition.x, 10, 1e-3f);
    EXPECT_TRUE(done);
}

TEST_F(TweenSequenceTest, PunchSwingsBackToTheStartAndJumpHopsToTheEnd) {
    Transform& t = MakeMover();
    DOPunchScale(t, {0.2f, 0.2f, 0}, 1, 4, 0);
    // The extremes are gathered frame by frame, because the scale is 1 at both ends and the swing
    // shows only in between.
    float highest = 1, lowest = 1;
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max<float>(highest, t.localScale.x);
        lowest = std::min<float>(lowest, t.localScale.x);
    }
    Step();
    EXPECT_NEAR(highest, 1.2f, 0.01f);
    EXPECT_GE(lowest, 1.0f - 1e-4f);  // no elasticity: never below the start
    EXPECT_NEAR(t.localScale.x, 1, 1e-4f);

    Transform& j = MakeMover("Jumper");
    // Two hops of height 3 in one second, half a second each: the first peak is at 0.25 and the
    // first landing at 0.5, while x moves evenly towards 10.
    DOLocalJump(j, {10, 0, 0}, 3, 2, 1);
    Advance(0.25);
    EXPECT_NEAR(j.localPosition.x, 2.5f, 1e-3f);
    EXPECT_NEAR(j.localPosition.y, 3, 1e-3f);
    Advance(0.25);
    EXPECT_NEAR(j.localPosition.y, 0, 1e-3f);
    Advance(0.6);
    EXPECT_NEAR(j.localPosition.x, 10, 1e-4f);
    EXPECT_NEAR(j.localPosition.y, 0, 1e-4f);
}

}  // namespace
}  // namespace engine
