/*
 * Checks how work finished on any thread is handed back to the frame of the runtime it was taken
 * under. Take gives an owner, Finish queues a step for it, and the step later runs with a flag
 * telling whether that runtime still exists. Steps note their id and flag in one list, so order
 * and flag are compared together.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThreadHandBack.h"
#include "engine/core/Runtime.h"
#include "engine/testing/AppFixture.h"

namespace {

using engine::MainThreadHandBack;

class MainThreadHandBackTest : public engine::testing::AppFixture {
protected:
    // Records how each step was told to run.
    MainThreadHandBack::Step Recording(int id) {
        // Holds a pointer to the fixture, which therefore has to outlive any step still waiting.
        return [this, id](bool forOwner) { runs.push_back({id, forOwner}); };
    }
    std::vector<std::pair<int, bool>> runs;
    MainThreadHandBack handBack;
};

TEST_F(MainThreadHandBackTest, StepsRunAtTheNextFrameInTheOrderTheyFinished) {
    const auto first = handBack.Take();
    const auto second = handBack.Take();
    // Finished in the reverse of the order taken, to tell the two apart; joining first makes the
    // checks below certain.
    std::thread([&] {
        handBack.Finish(second, Recording(2));
        handBack.Finish(first, Recording(1));
    }).join();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(handBack.Pending(), 2);
    Step();
    EXPECT_EQ(runs, (std::vector<std::pair<int, bool>>{{2, true}, {1, true}}));
    EXPECT_EQ(handBack.Pending(), 0);
}

TEST_F(MainThreadHandBackTest, WorkOfARuntimeThatIsGoneIsToldSo) {
    {
        engine::Runtime other;
        // Taken while the inner runtime exists, so its frame is the one that runs the step.
        handBack.Finish(handBack.Take(), Recording(1));
        other.Frame(0.01);
        EXPECT_EQ(runs, (std::vector<std::pair<int, bool>>{{1, true}}));
        handBack.Finish(handBack.Take(), Recording(2));
    }
    // Nothing of a runtime that is gone will ever be handed over by it: counting ends it.
    EXPECT_EQ(handBack.Pending(), 0);
    EXPECT_EQ(runs, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}}));
    Step();
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(MainThreadHandBackTest, ForgottenAndDroppedWorkCountsNoMoreAndNeverRuns) {
    const auto owner = handBack.Take();
    handBack.Take();
    handBack.Take();
    handBack.Finish(owner, Recording(1));
    handBack.Forget(1);
    handBack.DropFinished();
    // Three taken, one forgotten and one dropped after finishing leave one.
    EXPECT_EQ(handBack.Pending(), 1);
    Step();
    EXPECT_TRUE(runs.empty());
}

}  // namespace
